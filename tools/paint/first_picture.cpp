// The first picture: "Haldorn" in bevelled chrome letters and "presents" below, over the dusk scene.
#include <cmath>

#include "bevel.h"
#include "dusk_scene.h"
#include "lettering.h"
#include "pictures.h"

namespace {

constexpr int supersample = 4;  // lettering is shaded at this many times the picture's resolution

// The classic chrome-letter fill: sky above a sharp dark horizon, warm ground below.
rgb chrome_fill(float t) {
  if (t < 0.52f) return mix(rgb{0.35f, 0.55f, 0.95f}, rgb{0.95f, 0.97f, 1.0f}, smoothstep(0.0f, 0.52f, t));
  if (t < 0.58f) return mix(rgb{0.22f, 0.08f, 0.22f}, rgb{0.55f, 0.22f, 0.18f}, (t - 0.52f) / 0.06f);
  return mix(rgb{0.85f, 0.42f, 0.18f}, rgb{1.0f, 0.9f, 0.6f}, smoothstep(0.58f, 1.0f, t));
}

rgb rose_fill(float t) { return mix(rgb{1.0f, 0.95f, 0.9f}, rgb{0.95f, 0.45f, 0.65f}, t); }

// Shades a word at `supersample` times the size and places it, with a soft drop shadow, centred on column
// `centre_x` with its top at row `top`.
void letter(rgb_picture &picture, const mask_grid &word, const bevel_style &style, int centre_x, int top,
            int shadow) {
  const colour_layer shaded = shrink(bevel_letters(word, style), supersample);
  colour_layer shade{rgb_picture(shaded.alpha.width, shaded.alpha.height, rgb{0.02f, 0.0f, 0.05f}),
                     shrink(blur(word, supersample * 2), supersample)};
  for (float &a : shade.alpha.pixels) a *= 0.75f;
  const int x = centre_x - shaded.alpha.width / 2;
  composite(picture, shade, x + shadow, top + shadow);
  composite(picture, shaded, x, top);
}

// A four-pointed glint, as light catching a chrome edge.
void sparkle(rgb_picture &picture, int cx, int cy, float size) {
  const int reach = static_cast<int>(size * 2.0f);
  for (int y = cy - reach; y <= cy + reach; ++y)
    for (int x = cx - reach; x <= cx + reach; ++x) {
      if (!picture.inside(x, y)) continue;
      const float dx = std::abs(static_cast<float>(x - cx)), dy = std::abs(static_cast<float>(y - cy));
      const float rays =
          std::exp(-dy * 1.6f) * std::exp(-dx / size) + std::exp(-dx * 1.6f) * std::exp(-dy / size);
      const float core = std::exp(-(dx * dx + dy * dy) / 3.0f);
      picture.at(x, y) += rgb{1.0f, 0.95f, 0.9f} * (0.9f * rays + core);
    }
}

}  // namespace

painted_picture paint_first_picture(const font_files &fonts) {
  rgb_picture picture = render_dusk_scene(320, 200, 3);

  bevel_style title;
  title.bevel = 3.5f * supersample;
  title.outline = 1.6f * supersample;
  title.outline_colour = {0.05f, 0.02f, 0.08f};
  title.fill = chrome_fill;
  const mask_grid haldorn =
      pad(render_text(fonts.bold, "Haldorn", 60 * supersample, 1.0f, 2 * supersample), 4 * supersample);
  letter(picture, haldorn, title, 160, 6, 3);
  sparkle(picture, 48, 17, 7.0f);
  sparkle(picture, 247, 52, 5.0f);

  bevel_style small = title;
  small.bevel = 1.2f * supersample;
  small.outline = 1.2f * supersample;
  small.fill = rose_fill;
  const mask_grid presents =
      pad(render_text(fonts.bold_oblique, "presents", 22 * supersample, 1.0f, supersample), 3 * supersample);
  letter(picture, presents, small, 160, 76, 2);

  dac_palette base{};
  return quantise(picture, base, {{0}, entry_range(1, 255)});
}
