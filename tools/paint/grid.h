// A width x height array of pixels, row after row: pictures, masks and indexed images alike.
#pragma once

#include <cstdint>
#include <vector>

#include "colour.h"

template <typename T>
struct Grid {
  int width = 0;
  int height = 0;
  std::vector<T> pixels;

  Grid() = default;
  Grid(int w, int h, T fill = T{}) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), fill) {}

  T &at(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
  const T &at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

using Picture = Grid<Rgb>;
using Mask = Grid<float>;
using Indexed = Grid<std::uint8_t>;
