// span_division.h: the per-row division of the span fills, by a multiplication with the reciprocal of the
// span's length: the same quotient as a division, several times quicker, and the one division a row costs
// most.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "raster/page_layout.h"

namespace zelto {

// ceil(2^32 / n) for every length n of a span on the page; entry 0 is unused.
inline constexpr std::array<uint64_t, page_width + 1> span_reciprocal = [] {
  std::array<uint64_t, page_width + 1> table{};
  for (size_t n = 1; n <= page_width; ++n) table[n] = ((uint64_t{1} << 32) + n - 1) / n;
  return table;
}();

// a / n truncated toward zero, for |a| <= 65536 and n >= 1. For n up to 320, (|a| * ceil(2^32 / n)) >> 32 is
// exactly |a| / n, because |a| * n <= 2^32 keeps the reciprocal's rounding error below the gap to the next
// integer; longer spans, which lie partly beside the page, divide.
constexpr int32_t divide_by_length(int32_t a, int32_t n) {
  if (n > page_width) return a / n;
  const uint64_t magnitude = static_cast<uint64_t>(a < 0 ? -int64_t{a} : a);
  const auto quotient = static_cast<int32_t>(magnitude * span_reciprocal[n] >> 32);
  return a < 0 ? -quotient : quotient;
}

}  // namespace zelto
