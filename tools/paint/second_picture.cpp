// The second picture: "Vimmelkoor" in icy bevelled letters with a glow, over mountains and a nebula.
#include "bevel.h"
#include "lettering.h"
#include "night_landscape.h"
#include "pictures.h"
#include "scene_palettes.h"

namespace {

constexpr int supersample = 4;  // lettering is shaded at this many times the picture's resolution

rgb ice_fill(float t) {
  if (t < 0.5f) return mix(rgb{1.0f, 1.0f, 1.0f}, rgb{0.55f, 0.9f, 1.0f}, t / 0.5f);
  return mix(rgb{0.3f, 0.6f, 1.0f}, rgb{0.12f, 0.18f, 0.6f}, (t - 0.5f) / 0.5f);
}

}  // namespace

painted_picture paint_second_picture(const font_files &fonts) {
  rgb_picture picture = shrink(render_night_landscape(640, 400), 2);

  const mask_grid title =
      pad(render_text_to_box(fonts.bold, "Vimmelkoor", 292 * supersample, 34 * supersample, supersample),
          6 * supersample);
  constexpr int glow_room = 32;  // the glow spreads this far beyond the letters
  const mask_grid small = pad(shrink(title, supersample), glow_room);
  const int x = 160 - small.width / 2, y = 22 - glow_room;
  add_glow(picture, blur(small, 8), rgb{0.15f, 0.45f, 1.0f} * 1.6f, x, y);
  add_glow(picture, blur(small, 3), rgb{0.5f, 0.85f, 1.0f} * 0.9f, x, y);

  bevel_style style;
  style.bevel = 2.5f * supersample;
  style.outline = 1.2f * supersample;
  style.outline_colour = {0.02f, 0.03f, 0.15f};
  style.fill = ice_fill;
  composite(picture, shrink(bevel_letters(title, style), supersample), x + glow_room, y + glow_room);

  return quantise(picture, ice_ramp_base(), around_shade_ramp());
}
