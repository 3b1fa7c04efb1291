// page_testing.h: pages for raster tests: guard bytes around the page that must stay untouched, and a
// comparison of whole pages that names the first pixels that differ.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "raster/page_layout.h"

namespace zelto {

// A page in the middle of a larger block whose guard bytes on either side must never change.
class guarded_page {
 public:
  explicit guarded_page(uint8_t background = 0);
  uint8_t* page() { return bytes_.data() + guard_size; }
  const uint8_t* page() const { return bytes_.data() + guard_size; }
  uint8_t at(int x, int y) const { return page()[y * page_width + x]; }
  void clear(uint8_t background);
  bool guards_intact() const;

 private:
  static constexpr int guard_size = 4096;
  static constexpr uint8_t guard_value = 0xA5;
  std::vector<uint8_t> bytes_;
};

// One pixel expected on a page.
struct page_pixel {
  int x;
  int y;
  uint8_t value;
};

// A page of the background colour holding the given pixels.
std::vector<uint8_t> page_with(uint8_t background, const std::vector<page_pixel>& pixels);

// A run of pixels on row y from column x on, one value each.
std::vector<page_pixel> row_of(int x, int y, const std::vector<int>& values);

// The rows of a case, one after the other.
template <typename T>
std::vector<T> join(std::initializer_list<std::vector<T>> rows) {
  std::vector<T> all;
  for (const auto& row : rows) all.insert(all.end(), row.begin(), row.end());
  return all;
}

// Succeeds when the two pages are equal byte for byte; otherwise lists the first differences.
::testing::AssertionResult same_page(const uint8_t* actual, const uint8_t* expected);

}  // namespace zelto
