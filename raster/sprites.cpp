// sprites.cpp: sprite blits, row by row, cut to the part of the sprite that lies on the page.
#include "raster/sprites.h"

#include <algorithm>
#include <cstring>

#include "raster/page_layout.h"

namespace zelto {

namespace {

// Colour index of the logo's see-through pixels.
constexpr uint8_t transparent = 255;

// The part of a sprite at (x, y) that lands on the page: its first column and row within the sprite, how many
// of each, and the page byte of its top left pixel.
struct sprite_clip {
  int32_t column;
  int32_t row;
  int32_t width;
  int32_t height;
  int32_t offset;
};

sprite_clip clip_sprite(int16_t x, int16_t y, int32_t width, int32_t height) {
  const int32_t column = std::max(0, -x);
  const int32_t row = std::max(0, -y);
  const int32_t visible_width = std::max(0, std::min(width, page_width - x) - column);
  const int32_t visible_height = std::max(0, std::min(height, page_height - y) - row);
  return {column, row, visible_width, visible_height, (y + row) * page_width + x + column};
}

}  // namespace

void draw_logo_sprite(int16_t x, int16_t y, uint8_t* page) {
  const sprite_clip clip = clip_sprite(x, y, logo_width, logo_height);
  if (clip.width == 0) return;
  for (int32_t i = 0; i < clip.height; ++i) {
    const uint8_t* in = pictures.logo_sprite + (clip.row + i) * logo_width + clip.column;
    uint8_t* out = page + clip.offset + i * page_width;
    for (int32_t j = 0; j < clip.width; ++j) {
      if (in[j] != transparent) out[j] = in[j];
    }
  }
}

void draw_badge_sprite(int16_t x, int16_t y, uint8_t* page) {
  const sprite_clip clip = clip_sprite(x, y, badge_width, badge_height);
  if (clip.width == 0) return;
  for (int32_t i = 0; i < clip.height; ++i) {
    std::memcpy(page + clip.offset + i * page_width,
                pictures.badge_sprite + (clip.row + i) * badge_width + clip.column,
                static_cast<size_t>(clip.width));
  }
}

}  // namespace zelto
