// flat_triangle.h: fills a triangle with one colour index, x clamped to the page's columns.
#pragma once

#include <cstdint>

#include "raster/page_layout.h"
#include "raster/span_tables.h"

namespace zelto {

// Fills the triangle (x1, y1), (x2, y2), (x3, y3) with colour; vertices in any order, anywhere in 16 bits.
// Parts left or right of the page are drawn on its border column.
void draw_flat_triangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3,
                        uint8_t colour, uint8_t* page);

// Steps of draw_flat_triangle, open to tests.
// Widens the rows that the edge from (xs, ys) to (xe, ye) crosses; a horizontal edge replaces its row.
void scan_flat_edge(int16_t xs, int16_t ys, int16_t xe, int16_t ye);
// Sets the recorded span of every row first..last to colour, skipping rows that hold none.
void fill_flat_spans(int32_t first, int32_t last, uint8_t colour, uint8_t* page);

}  // namespace zelto
