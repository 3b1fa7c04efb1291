// span_tables.cpp: the span ends shared by the Gouraud and textured fillers.
#include "raster/span_tables.h"

#include "raster/edge_walk.h"

// Leftmost x recorded on each row.
int16_t span_left_x[page_height];
// Rightmost x recorded on each row.
int16_t span_right_x[page_height];

void reset_span_rows(int32_t first, int32_t last) {
  std::fill(span_left_x + first, span_left_x + last + 1, empty_left_x);
  std::fill(span_right_x + first, span_right_x + last + 1, empty_right_x);
}
