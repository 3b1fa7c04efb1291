// span_tables.h: the per-row span ends that the fillers record, the pictures they read, and the clip of a
// span to the page's columns.
#pragma once

#include <algorithm>
#include <cstdint>

#include "raster/page_layout.h"

namespace zelto {

// What the fillers record of each row of the triangle being drawn.
struct span_tables {
  // Leftmost and rightmost x recorded by the flat filler, clamped to 0..319.
  int16_t flat_left_x[page_height];
  int16_t flat_right_x[page_height];
  // Leftmost and rightmost x recorded by the Gouraud or the textured filler.
  int16_t span_left_x[page_height];
  int16_t span_right_x[page_height];
  // Colour indices recorded with span_left_x and span_right_x (Gouraud).
  uint8_t span_left_shade[page_height];
  uint8_t span_right_shade[page_height];
  // Texture coordinates recorded with span_left_x and span_right_x (textured).
  uint8_t span_left_u[page_height];
  uint8_t span_left_v[page_height];
  uint8_t span_right_u[page_height];
  uint8_t span_right_v[page_height];
};

// The one set of span tables.
extern span_tables spans;

// The pictures that the fillers and blits read, each set by the scene that loads it.
struct raster_pictures {
  // The 256 x 256 texture, texel (u, v) at byte v * 256 + u.
  uint8_t* texture_map = nullptr;
  // The logo: 50 rows of 256 bytes, pixel (j, i) at i * 256 + j.
  uint8_t* logo_sprite = nullptr;
  // The badge: 38 rows of 64 bytes, pixel (j, i) at i * 64 + j.
  uint8_t* badge_sprite = nullptr;
};

extern raster_pictures pictures;

// Resets rows first..last (both on the page) to hold no span.
void reset_span_rows(int32_t first, int32_t last);

// The part of a span from column left to right that lies on the page: its first column, its number of pixels
// (0 when none) and how many pixels of the span lie left of it.
struct span_on_page {
  int32_t from;
  int32_t count;
  int32_t skipped;
};

constexpr span_on_page visible_span(int32_t left, int32_t right) {
  const int32_t from = std::max(left, 0);
  const int32_t to = std::min(right, page_width - 1);
  return {from, std::max(to - from + 1, 0), from - left};
}

}  // namespace zelto
