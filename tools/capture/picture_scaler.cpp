// picture_scaler.cpp: nearest-neighbour scaling through the palette, one page row at a time.
#include "tools/capture/picture_scaler.h"

#include <array>
#include <cstring>

#include "platform/sdl/dac_colour.h"

namespace {

constexpr int page_width = 320;
constexpr int page_height = 200;

// Output pixel i of `size` within a picture of `extent` pixels centred in it: the source pixel
// (of `source` pixels) it repeats, or -1 outside the picture.
std::vector<int> source_map(int size, int extent, int source) {
  std::vector<int> map(static_cast<size_t>(size), -1);
  const int first = (size - extent) / 2;
  for (int i = 0; i < extent; ++i)
    map[static_cast<size_t>(first + i)] = static_cast<int>(int64_t{i} * source / extent);
  return map;
}

}  // namespace

picture_scaler::picture_scaler(int width, int height) : width_(width), height_(height) {
  // The largest 4:3 rectangle that fits.
  const bool wide = int64_t{width} * 3 >= int64_t{height} * 4;
  const int picture_width = wide ? height * 4 / 3 : width;
  const int picture_height = wide ? height : width * 3 / 4;
  source_x_ = source_map(width, picture_width, page_width);
  source_y_ = source_map(height, picture_height, page_height);
}

void picture_scaler::to_rgb(const uint8_t* screen, const uint8_t* dac, uint8_t* rgb) const {
  std::array<uint8_t, 256 * 3> colours;
  for (size_t i = 0; i < colours.size(); ++i) colours[i] = expand_dac_intensity(dac[i]);
  const auto row_bytes = static_cast<size_t>(width_) * 3;
  int previous = -2;  // the page row that the previous output row shows
  for (int y = 0; y < height_; ++y) {
    uint8_t* out = rgb + static_cast<size_t>(y) * row_bytes;
    const int source_row = source_y_[static_cast<size_t>(y)];
    if (source_row == previous) {
      std::memcpy(out, out - row_bytes, row_bytes);
      continue;
    }
    previous = source_row;
    if (source_row < 0) {
      std::memset(out, 0, row_bytes);
      continue;
    }
    const uint8_t* line = screen + source_row * page_width;
    for (int x = 0; x < width_; ++x, out += 3) {
      const int source_column = source_x_[static_cast<size_t>(x)];
      if (source_column < 0) {
        out[0] = out[1] = out[2] = 0;
        continue;
      }
      const uint8_t* colour = &colours[size_t{line[source_column]} * 3];
      out[0] = colour[0];
      out[1] = colour[1];
      out[2] = colour[2];
    }
  }
}
