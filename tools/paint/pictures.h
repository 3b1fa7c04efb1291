// The show's two title pictures, each with its own palette.
#pragma once

#include "fonts.h"
#include "quantise.h"

// The group's name over ray-traced chrome spheres at dusk; entry 0 black.
painted_picture paint_first_picture(const font_files &fonts);

// The show's title glowing over a night landscape; entry 0 black and entries 32..65 the ice ramp of
// `ice_ramp_base`.
painted_picture paint_second_picture(const font_files &fonts);
