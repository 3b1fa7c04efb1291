// page_testing.cpp: guarded pages and page comparison for the raster tests.
#include "page_testing.h"

#include <algorithm>
#include <cstring>

namespace zelto {

// The block is laid out guard, page, guard. It all starts as guard_value and only the middle
// page_size bytes then take the background, so a write one byte before or after the page changes a
// guard.
guarded_page::guarded_page(uint8_t background) : bytes_(2 * guard_size + page_size, guard_value) {
  clear(background);
}

// Only the page is reset, so guard damage from an earlier draw stays visible when a page is
// reused.
void guarded_page::clear(uint8_t background) { std::memset(page(), background, page_size); }

bool guarded_page::guards_intact() const {
  const auto is_guard = [](uint8_t b) { return b == guard_value; };
  return std::all_of(bytes_.begin(), bytes_.begin() + guard_size, is_guard) &&
         std::all_of(bytes_.end() - guard_size, bytes_.end(), is_guard);
}

std::vector<uint8_t> page_with(uint8_t background, const std::vector<page_pixel>& pixels) {
  std::vector<uint8_t> page(page_size, background);
  // Pixels are row-major, page_width bytes a row, and each one must lie on the page.
  for (const page_pixel& p : pixels) page[p.y * page_width + p.x] = p.value;
  return page;
}

std::vector<page_pixel> row_of(int x, int y, const std::vector<int>& values) {
  std::vector<page_pixel> pixels;
  for (int v : values) pixels.push_back({x++, y, static_cast<uint8_t>(v)});
  return pixels;
}

::testing::AssertionResult same_page(const uint8_t* actual, const uint8_t* expected) {
  if (std::memcmp(actual, expected, page_size) == 0) return ::testing::AssertionSuccess();
  int differences = 0;
  auto failure = ::testing::AssertionFailure();
  for (int i = 0; i < page_size; ++i) {
    if (actual[i] == expected[i]) continue;
    // Every difference is counted, but only the first 12 are listed.
    if (++differences <= 12) {
      failure << "(" << i % page_width << ", " << i / page_width << "): " << int{actual[i]} << " instead of "
              << int{expected[i]} << "\n";
    }
  }
  return failure << differences << " pixels differ";
}

}  // namespace zelto
