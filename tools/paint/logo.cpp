// The logo: wide bevelled letters with a molten-gold gradient and a crisp one-pixel dark outline.
#include <algorithm>

#include "bevel.h"
#include "lettering.h"
#include "scene_palettes.h"
#include "sprites.h"

namespace {

constexpr int supersample = 4;   // the letters are shaded at this many times the sprite's resolution
constexpr int logo_width = 256;  // the logo sprite's size in pixels
constexpr int logo_height = 50;

}  // namespace

rgb logo_gold(float t) {
  static const rgb stops[] = {{1.0f, 0.98f, 0.8f},
                              {1.0f, 0.8f, 0.25f},
                              {0.95f, 0.45f, 0.08f},
                              {0.7f, 0.12f, 0.1f},
                              {0.35f, 0.04f, 0.2f}};
  return gradient(stops, t);
}

namespace {

// Outline pixels: outside the letters but touching them, diagonals included.
bool touches(const mask_grid &letters, int x, int y) {
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i)
      if (letters.inside(x + i, y + j) && letters.at(x + i, y + j) >= 0.5f) return true;
  return false;
}

}  // namespace

painted_picture paint_logo(const font_files &fonts) {
  // Letters as large as the sprite allows with a pixel of outline all round.
  const mask_grid letters = render_text_to_box(fonts.bold, "HALDORN", (logo_width - 4) * supersample,
                                               (logo_height - 4) * supersample, supersample);
  mask_grid big(logo_width * supersample, logo_height * supersample);
  paste(big, letters, (big.width - letters.width) / 2, (big.height - letters.height) / 2);

  bevel_style style;
  style.bevel = 3.0f * supersample;
  style.outline = 0.0f;
  style.outline_colour = {0.08f, 0.0f, 0.1f};
  style.fill = logo_gold;
  const colour_layer shaded = shrink(bevel_letters(big, style), supersample);

  rgb_picture picture(logo_width, logo_height);
  mask_grid opaque(logo_width, logo_height);
  for (int y = 0; y < logo_height; ++y)
    for (int x = 0; x < logo_width; ++x) {
      if (shaded.alpha.at(x, y) >= 0.5f) {
        picture.at(x, y) = shaded.colour.at(x, y);
        opaque.at(x, y) = 1.0f;
      } else if (touches(shaded.alpha, x, y)) {
        picture.at(x, y) = style.outline_colour;
        opaque.at(x, y) = 1.0f;
      }
    }

  painted_picture out{logo_base(), {}};
  const entry_set entries{{192, 193}, entry_range(194, 254)};
  colour_samples samples;
  samples.add(picture, 1.0f, &opaque);
  choose_colours(out.palette, entries, samples);
  out.pixels = dither(picture, out.palette, entries, 0.7f, &opaque, transparent);
  return out;
}
