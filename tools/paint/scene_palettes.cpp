// Shade ramps, designed darkest first: shade 32 is a face edge-on to the light, 64 and 65 the brightest.
#include "scene_palettes.h"

dac_palette ice_ramp_base() {
  static const rgb ice[] = {dac_rgb(3, 5, 16), dac_rgb(6, 16, 36), dac_rgb(14, 34, 54), dac_rgb(34, 52, 62),
                            dac_rgb(60, 63, 63)};
  dac_palette p{};
  put_shade_band(p, 0, ice);
  return p;
}

dac_palette steel_ramp_base() {
  static const rgb steel[] = {dac_rgb(3, 4, 12), dac_rgb(9, 15, 31), dac_rgb(22, 34, 50), dac_rgb(44, 50, 60),
                              dac_rgb(63, 62, 57)};
  dac_palette p{};
  put_shade_band(p, 0, steel);
  return p;
}

dac_palette logo_base() {
  dac_palette p{};
  for (int i = 64; i <= 65; ++i) {
    const auto grey = static_cast<std::uint8_t>(55 * i / 64);
    p[static_cast<std::size_t>(128 + i)] = {grey, grey, grey};
  }
  return p;
}

dac_palette finale_palette() {
  static const rgb body[] = {dac_rgb(4, 6, 12), dac_rgb(16, 22, 34), dac_rgb(36, 44, 54), dac_rgb(52, 58, 63),
                             dac_rgb(63, 63, 63)};
  static const rgb trim[] = {dac_rgb(10, 1, 3), dac_rgb(30, 4, 6), dac_rgb(50, 12, 8), dac_rgb(62, 32, 20),
                             dac_rgb(63, 56, 48)};
  // The flame and the windows give light: even their unlit side glows.
  static const rgb accent[] = {dac_rgb(40, 12, 0), dac_rgb(56, 28, 2), dac_rgb(63, 46, 8),
                               dac_rgb(63, 60, 28), dac_rgb(63, 63, 48)};
  dac_palette p{};
  // Highest band first: the shades 64 and 65 of a band land on the first entries of the next one.
  put_shade_band(p, 128, accent);
  put_shade_band(p, 64, trim);
  put_shade_band(p, 0, body);
  return p;
}

entry_set around_shade_ramp() {
  entry_set entries{{0}, entry_range(1, first_shade - 1)};
  for (int e = first_shade; e <= last_shade; ++e) entries.fixed.push_back(e);
  for (int e = last_shade + 1; e <= 255; ++e) entries.chosen.push_back(e);
  return entries;
}
