// sprites.h: the two fixed-size pictures drawn over the 3D objects: the logo (index 255 transparent) and the
// opaque badge, both clipped at every edge of the page.
#pragma once

#include <cstdint>

#include "raster/span_tables.h"

namespace zelto {

constexpr int logo_width = 256;
constexpr int logo_height = 50;
constexpr int badge_width = 64;
constexpr int badge_height = 38;

// Draws logo_sprite with its top left pixel at (x, y), leaving the page under its 255 pixels as it was.
void draw_logo_sprite(int16_t x, int16_t y, uint8_t* page);

// Draws badge_sprite with its top left pixel at (x, y), every pixel written.
void draw_badge_sprite(int16_t x, int16_t y, uint8_t* page);

}  // namespace zelto
