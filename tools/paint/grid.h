// A width x height array of pixels, row after row: pictures, masks and indexed images alike.
#pragma once

#include <cstdint>
#include <vector>

#include "colour.h"

template <typename T>
struct pixel_grid {
  int width = 0;
  int height = 0;
  std::vector<T> pixels;

  pixel_grid() = default;
  pixel_grid(int w, int h, T fill = T{})
      : width(w), height(h), pixels(static_cast<std::size_t>(w * h), fill) {}

  T &at(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
  const T &at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

using rgb_picture = pixel_grid<rgb>;
using mask_grid = pixel_grid<float>;
using indexed_picture = pixel_grid<std::uint8_t>;
