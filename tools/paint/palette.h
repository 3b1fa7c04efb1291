// 256-entry VGA palettes (6-bit red, green, blue) and the ramps the 3D scenes shade with.
#pragma once

#include <array>
#include <cstdint>

#include "colour.h"

struct dac_colour {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
};

using dac_palette = std::array<dac_colour, 256>;

// Rounds a 0..1 colour to the DAC's 0..63 steps.
dac_colour to_dac(rgb c);
rgb to_rgb(dac_colour d);

// The shades a Gouraud or flat scene gives an object: 32 (lit edge-on) to 65 (lit head-on, a few vertices).
constexpr int first_shade = 32;
constexpr int last_shade = 65;

// Fills entries base + 32 .. base + 65 with a ramp through the stops, darkest first, and entries base + 1 ..
// base + 31 with a fade from black into its darkest colour, so the band reads as one gradient.
template <std::size_t N>
void put_shade_band(dac_palette &palette, int base, const rgb (&stops)[N]) {
  for (int k = 1; k < first_shade; ++k) {
    const float fade = static_cast<float>(k) / static_cast<float>(first_shade);
    palette[static_cast<std::size_t>(base + k)] = to_dac(stops[0] * fade);
  }
  for (int k = first_shade; k <= last_shade; ++k) {
    // Most of a lit object sits in the upper shades; spreading the stops toward them keeps its middle
    // modelled.
    const float t = static_cast<float>(k - first_shade) / static_cast<float>(last_shade - first_shade);
    palette[static_cast<std::size_t>(base + k)] = to_dac(gradient(stops, t * t));
  }
}
