// The icon, drawn at four times its size and averaged down, like the logo.
#include "icon.h"

#include <algorithm>
#include <cmath>

#include "bevel.h"
#include "lettering.h"
#include "mask_ops.h"
#include "sprites.h"

namespace {

constexpr int supersample = 4;

// Coverage of a square with rounded corners of the given radius.
mask_grid rounded_tile(int size, float radius) {
  mask_grid tile(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = std::max({radius - static_cast<float>(x) - 0.5f,
                                 static_cast<float>(x) + 0.5f - (static_cast<float>(size) - radius), 0.0f});
      const float dy = std::max({radius - static_cast<float>(y) - 0.5f,
                                 static_cast<float>(y) + 0.5f - (static_cast<float>(size) - radius), 0.0f});
      tile.at(x, y) = clamp01(radius + 0.5f - std::sqrt(dx * dx + dy * dy));
    }
  return tile;
}

}  // namespace

// The picture is drawn at `supersample` times `size` and averaged down at the end, so edges come
// out antialiased; `size` must be at least 1 for the later divisions to have a picture to work on.
std::vector<std::uint8_t> paint_icon(const font_files &fonts, int size) {
  const int big = size * supersample;
  // The corner radius is 18% of the big side; for size 32, big is 128 and the radius is 23.04
  // pixels.
  const mask_grid tile = rounded_tile(big, 0.18f * static_cast<float>(big));
  const rgb sky[] = {dac_rgb(14, 4, 20), dac_rgb(6, 1, 12), dac_rgb(2, 0, 5)};
  rgb_picture picture(big, big);
  for (int y = 0; y < big; ++y)
    for (int x = 0; x < big; ++x)
      picture.at(x, y) = gradient(sky, static_cast<float>(y) / static_cast<float>(big));

  // The letter's box is 62% of the tile tall and 90% of that wide; for big 128 that is 79 rows by
  // 71 columns.
  const int letter = big * 62 / 100;
  const mask_grid ink = render_text_to_box(fonts.condensed_bold, "H", letter * 9 / 10, letter);
  mask_grid letters(big, big);
  // Centred with integer halves; paste clips anything that would fall outside the tile.
  paste(letters, ink, (big - ink.width) / 2, (big - ink.height) / 2);
  bevel_style style;
  style.bevel = 0.045f * static_cast<float>(big);
  style.outline = 0.02f * static_cast<float>(big);
  style.outline_colour = {0.08f, 0.0f, 0.1f};
  style.fill = logo_gold;
  composite(picture, bevel_letters(letters, style), 0, 0);

  // The tile's coverage becomes the alpha, so the rounded corners turn transparent and their
  // colour is weighted out of the average.
  const colour_layer icon = shrink(colour_layer{picture, tile}, supersample);
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(size * size * 4));
  // Clamps to 0..1 and rounds to the nearest byte; 0.5 gives lround(127.5) = 128.
  const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); };
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const rgb colour = icon.colour.at(x, y);
      // Four bytes per pixel in red, green, blue, alpha order, matching what paint_icon returns.
      for (const float channel : {colour.r, colour.g, colour.b, icon.alpha.at(x, y)})
        bytes.push_back(byte(channel));
    }
  return bytes;
}
