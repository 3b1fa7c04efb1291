// gouraud_triangle.h: fills a triangle with a colour index given at each vertex, interpolated down the edges
// and then along each row.
#pragma once

#include <cstdint>

#include "raster/page_layout.h"
#include "raster/span_tables.h"

namespace zelto {

// Fills the triangle of vertices (x, y) with colours c; rows that the triangle covers on the page are drawn
// from the first to the last, unless it covers only one. Spans are clipped to the page's columns, the pixels
// that remain keeping their colours. Keep the colours of one triangle at most 126 apart for a ramp that does
// not wrap.
void draw_gouraud_triangle(int16_t x1, int16_t y1, uint8_t c1, int16_t x2, int16_t y2, uint8_t c2, int16_t x3,
                           int16_t y3, uint8_t c3, uint8_t* page);

// Steps of draw_gouraud_triangle, open to tests.
// Widens the rows that the edge from (xs, ys) in colour cs to (xe, ye) in colour ce crosses, with their
// colours.
void scan_gouraud_edge(int16_t xs, int16_t ys, uint8_t cs, int16_t xe, int16_t ye, uint8_t ce);
// Draws the colour ramp of every recorded span of rows first..last.
void fill_gouraud_spans(int32_t first, int32_t last, uint8_t* page);

}  // namespace zelto
