// row_offsets.h: the first byte of every page row, so that span fills find a row without a multiplication.
#pragma once

#include <array>
#include <cstdint>

#include "raster/page_layout.h"

namespace zelto {

// row_offset[y] = y * 320.
inline constexpr std::array<uint16_t, page_height> row_offset = [] {
  std::array<uint16_t, page_height> offsets{};
  for (int y = 0; y < page_height; ++y) offsets[y] = static_cast<uint16_t>(y * page_width);
  return offsets;
}();

}  // namespace zelto
