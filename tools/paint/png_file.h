// Writing true-colour PNG files (libpng).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "palette.h"

// An 8-bit RGB image for viewing.
struct rgb_image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bytes;  // red, green, blue per pixel, row after row

  rgb_image(int w, int h);
  // Sets pixel (x, y) to a DAC colour, widened from 6 to 8 bits.
  void set(int x, int y, dac_colour colour);
};

// Writes the image, each pixel enlarged to scale x scale; throws std::runtime_error on failure.
void write_png(const std::string &path, const rgb_image &image, int scale = 1);

// Writes red, green, blue and alpha bytes per pixel, row after row; throws std::runtime_error on failure.
void write_rgba_png(const std::string &path, int width, int height, const std::vector<std::uint8_t> &bytes);
