// The backdrop scene's art: a calm, dark nebula with stars, and a badge (a bevelled steel plate with the
// group's name in gold) that slides in over it. Both are fitted to one 64-colour palette: the nebula to its
// cool entries only, the badge's gold to a few entries of its own, so no gold speck lands in the sky.
#include <algorithm>
#include <cmath>

#include "bevel.h"
#include "lettering.h"
#include "nebula.h"
#include "sprites.h"

namespace {

constexpr int supersample = 4;   // the badge is shaded at this many times its resolution
constexpr int badge_width = 64;  // the badge sprite's size in pixels
constexpr int badge_height = 38;
constexpr int first_gold = 56;  // entries first_gold..63 hold the badge's gold, 0..first_gold - 1 the rest

rgb_picture render_backdrop() {
  rgb_picture out(320, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const float fx = static_cast<float>(x) / 320.0f, fy = static_cast<float>(y) / 200.0f;
      const float d = nebula_density(fx * 1.6f + 11.0f, fy * 1.0f + 3.0f, 700u);
      const float e = nebula_density(fx * 1.2f + 4.0f, fy * 0.8f + 9.0f, 760u);
      // Two thin veils of gas, teal and violet, over a sky that darkens toward the corners.
      const float cx = fx - 0.5f, cy = fy - 0.5f;
      rgb c = rgb{0.02f, 0.03f, 0.10f} * (1.0f - 0.9f * (cx * cx + cy * cy));
      c += rgb{0.03f, 0.13f, 0.20f} * smoothstep(0.3f, 0.9f, d);
      c += rgb{0.14f, 0.05f, 0.18f} * smoothstep(0.45f, 0.95f, e);
      c += rgb{0.7f, 0.8f, 1.0f} * (star_light(x, y, 11, 0.4f, 710u) * 0.9f);
      out.at(x, y) = c;
    }
  return out;
}

rgb steel(float t) { return mix(rgb{0.55f, 0.65f, 0.85f}, rgb{0.12f, 0.16f, 0.32f}, t); }
rgb gold(float t) { return mix(rgb{1.0f, 0.95f, 0.6f}, rgb{0.85f, 0.45f, 0.08f}, t); }

// A rounded rectangle's coverage, `corner` pixels of radius, antialiased.
mask_grid rounded_plate(int width, int height, float corner) {
  mask_grid m(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float px = std::abs(static_cast<float>(x) + 0.5f - static_cast<float>(width) * 0.5f);
      const float py = std::abs(static_cast<float>(y) + 0.5f - static_cast<float>(height) * 0.5f);
      const float qx = std::max(0.0f, px - (static_cast<float>(width) * 0.5f - corner));
      const float qy = std::max(0.0f, py - (static_cast<float>(height) * 0.5f - corner));
      m.at(x, y) = clamp01(corner - std::sqrt(qx * qx + qy * qy) + 0.5f);
    }
  return m;
}

struct badge_art {
  rgb_picture picture;
  mask_grid gold;  // where the lettering and its rules cover the plate
};

badge_art render_badge(const font_files &fonts) {
  constexpr int w = badge_width * supersample, h = badge_height * supersample;
  rgb_picture out(badge_width, badge_height);
  for (rgb &c : out.pixels) c = {0.01f, 0.02f, 0.07f};

  bevel_style plate;
  plate.bevel = 2.5f * supersample;
  plate.outline = 0.0f;
  plate.outline_colour = {0.02f, 0.02f, 0.08f};
  plate.fill = steel;
  const mask_grid shape = rounded_plate(w, h, 3.0f * supersample);
  composite(out, shrink(bevel_letters(shape, plate), supersample), 0, 0);

  bevel_style letters;
  letters.bevel = 1.0f * supersample;
  letters.outline = 0.8f * supersample;
  letters.outline_colour = {0.03f, 0.02f, 0.08f};
  letters.fill = gold;
  mask_grid name(w, h);
  const mask_grid text = render_text_to_box(fonts.condensed_bold, "HALDORN", 52 * supersample,
                                            12 * supersample, supersample / 2);
  paste(name, text, (w - text.width) / 2, (h - text.height) / 2);
  // Two gold rules frame the name.
  for (const int rule : {7, 29})
    paste(name, mask_grid(46 * supersample, 2 * supersample, 1.0f), 9 * supersample, rule * supersample);
  const colour_layer lettering = shrink(bevel_letters(name, letters), supersample);
  composite(out, lettering, 0, 0);
  return {out, lettering.alpha};
}

}  // namespace

backdrop_art paint_backdrop_and_badge(const font_files &fonts) {
  const rgb_picture backdrop = render_backdrop();
  const badge_art badge = render_badge(fonts);
  backdrop_art out{};
  const entry_set cool{{}, entry_range(0, first_gold - 1)};
  mask_grid plate = badge.gold;  // the badge's pixels that are not gold
  for (float &a : plate.pixels) a = 1.0f - a;
  colour_samples sky;
  sky.add(backdrop);
  sky.add(badge.picture, 1.0f, &plate);
  choose_colours(out.palette, cool, sky);
  colour_samples gold_samples;
  gold_samples.add(badge.picture, 1.0f, &badge.gold);
  choose_colours(out.palette, {cool.chosen, entry_range(first_gold, 63)}, gold_samples);
  out.backdrop = dither(backdrop, out.palette, cool);
  out.badge = dither(badge.picture, out.palette, {{}, entry_range(0, 63)}, 0.6f);
  return out;
}
