// textured_triangle.h: fills a triangle with texels of texture_map, texture coordinates given at each vertex
// and interpolated linearly, without perspective.
#pragma once

#include <cstdint>

#include "raster/page_layout.h"
#include "raster/span_tables.h"

namespace zelto {

// Fills the triangle of vertices (x, y) with texture coordinates (u, v), which wrap modulo 256. The
// triangle's bottom row on the page is not drawn. Spans are clipped to the page's columns, the pixels that
// remain keeping their texels.
void draw_textured_triangle(int16_t x1, int16_t y1, int16_t u1, int16_t v1, int16_t x2, int16_t y2,
                            int16_t u2, int16_t v2, int16_t x3, int16_t y3, int16_t u3, int16_t v3,
                            uint8_t* page);

// Steps of draw_textured_triangle, open to tests.
// Widens the rows that the edge from (xs, ys) at (us, vs) to (xe, ye) at (ue, ve) crosses, with their texels.
void scan_textured_edge(int16_t xs, int16_t ys, int16_t us, int16_t vs, int16_t xe, int16_t ye, int16_t ue,
                        int16_t ve);
// Draws row y from left_x at texel (left_u, left_v) to right_x at (right_u, right_v).
void fill_textured_span(int16_t left_x, uint8_t left_u, uint8_t left_v, int16_t right_x, uint8_t right_u,
                        uint8_t right_v, int16_t y, uint8_t* page);

}  // namespace zelto
