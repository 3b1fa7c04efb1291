// span_tables.h: the per-row span ends that the Gouraud and textured fillers record, and the clip of a span
// to the page's columns.
#pragma once

#include <algorithm>
#include <cstdint>

#include "display/page.h"

// Leftmost x recorded on each row by the Gouraud or the textured filler.
extern int16_t span_left_x[page_height];
// Rightmost x recorded on each row by the Gouraud or the textured filler.
extern int16_t span_right_x[page_height];

// Resets rows first..last (both on the page) to hold no span.
void reset_span_rows(int32_t first, int32_t last);

// The part of a span from column left to right that lies on the page: its first column, its number of pixels
// (0 when none) and how many pixels of the span lie left of it.
struct VisibleSpan {
  int32_t from;
  int32_t count;
  int32_t skipped;
};

constexpr VisibleSpan visible_span(int32_t left, int32_t right) {
  const int32_t from = std::max(left, 0);
  const int32_t to = std::min(right, page_width - 1);
  return {from, std::max(to - from + 1, 0), from - left};
}
