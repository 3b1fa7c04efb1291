// The two sprites: the group's logo and the badge, with the backdrop picture whose colours the badge shares.
#pragma once

#include "fonts.h"
#include "quantise.h"

constexpr std::uint8_t transparent = 255;  // the logo's see-through index

// "HALDORN" in bevelled letters, 256 x 50, in entries 192..254 (192 and 193 as `logo_base` has them) with
// `transparent` around and inside the letters.
painted_picture paint_logo(const font_files &fonts);

// The logo's molten-gold face by height in the letters, 0 at the top to 1 at the bottom.
rgb logo_gold(float t);

// The backdrop (320 x 200) and the badge (64 x 38), both in entries 0..63 of one palette.
struct backdrop_art {
  dac_palette palette;
  indexed_picture backdrop;
  indexed_picture badge;
};
backdrop_art paint_backdrop_and_badge(const font_files &fonts);
