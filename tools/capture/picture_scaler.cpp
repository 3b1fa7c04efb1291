// picture_scaler.cpp: nearest-neighbour scaling, one page row at a time; a row shown again is copied.
#include "tools/capture/picture_scaler.h"

#include <algorithm>
#include <cstring>

#include "platform/dac_colour.h"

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

using rgb_pixel = std::array<uint8_t, 3>;
static_assert(sizeof(rgb_pixel) == 3, "RGB pixels are written straight into a byte buffer");

}  // namespace

std::array<uint8_t, 768> dac_colours(const uint8_t* dac) {
  std::array<uint8_t, 768> colours;
  for (size_t i = 0; i < colours.size(); ++i) colours[i] = expand_dac_intensity(dac[i]);
  return colours;
}

picture_scaler::picture_scaler(int width, int height) : width_(width), height_(height) {
  // The largest 4:3 rectangle that fits.
  const bool wide = int64_t{width} * 3 >= int64_t{height} * 4;
  const int picture_width = wide ? height * 4 / 3 : width;
  const int picture_height = wide ? height : width * 3 / 4;
  source_x_ = source_map(width, picture_width, page_width);
  source_y_ = source_map(height, picture_height, page_height);
}

bool picture_scaler::fills_frame() const { return source_x_.front() >= 0 && source_y_.front() >= 0; }

template <typename Pixel, typename Colour>
void picture_scaler::scale(const uint8_t* screen, Pixel* out, Colour pixel, Pixel bar) const {
  const auto row_pixels = static_cast<size_t>(width_);
  int previous = -2;  // the page row that the previous output row shows
  for (int y = 0; y < height_; ++y, out += row_pixels) {
    const int source_row = source_y_[static_cast<size_t>(y)];
    if (source_row == previous) {
      std::memcpy(out, out - row_pixels, row_pixels * sizeof(Pixel));
      continue;
    }
    previous = source_row;
    if (source_row < 0) {
      std::fill_n(out, row_pixels, bar);
      continue;
    }
    const uint8_t* line = screen + source_row * page_width;
    for (size_t x = 0; x < row_pixels; ++x) {
      const int source_column = source_x_[x];
      out[x] = source_column < 0 ? bar : pixel(line[source_column]);
    }
  }
}

void picture_scaler::to_rgb(const uint8_t* screen, const uint8_t* dac, uint8_t* rgb) const {
  const std::array<uint8_t, 768> colours = dac_colours(dac);
  scale(
      screen, reinterpret_cast<rgb_pixel*>(rgb),
      [&](uint8_t index) {
        return rgb_pixel{colours[index * 3u], colours[index * 3u + 1], colours[index * 3u + 2]};
      },
      rgb_pixel{0, 0, 0});
}

void picture_scaler::to_indices(const uint8_t* screen, uint8_t* indices) const {
  scale(
      screen, indices, [](uint8_t index) { return index; }, uint8_t{0});
}
