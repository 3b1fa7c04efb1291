// gouraud_triangle.cpp: the Gouraud filler: edge walks in 24.8 that carry the colour, then a colour ramp
// in 8.8 along each row.
#include "raster/gouraud_triangle.h"

#include <algorithm>

#include "geometry/fixed.h"
#include "raster/edge_walk.h"
#include "raster/row_offsets.h"
#include "raster/span_division.h"
#include "raster/span_tables.h"

namespace zelto {

void scan_gouraud_edge(int16_t xs, int16_t ys, uint8_t cs, int16_t xe, int16_t ye, uint8_t ce) {
  const edge_end<1> start{xs, ys, {cs}};
  const edge_end<1> end{xe, ye, {ce}};
  if (ys == ye) {
    if (!is_page_row(ys)) return;
    const edge_end<1>& left = xe > xs ? start : end;
    const edge_end<1>& right = xe > xs ? end : start;
    spans.span_left_x[ys] = left.x;
    spans.span_left_shade[ys] = low8(left.values[0]);
    spans.span_right_x[ys] = right.x;
    spans.span_right_shade[ys] = low8(right.values[0]);
    return;
  }
  walk_edge<8>(start, end, [](int32_t y, int32_t x, std::array<int32_t, 1> colour) {
    if (x > spans.span_right_x[y]) {
      spans.span_right_x[y] = static_cast<int16_t>(x);
      spans.span_right_shade[y] = low8(colour[0]);
    }
    if (x < spans.span_left_x[y]) {
      spans.span_left_x[y] = static_cast<int16_t>(x);
      spans.span_left_shade[y] = low8(colour[0]);
    }
  });
}

void fill_gouraud_spans(int32_t first, int32_t last, uint8_t* page) {
  for (int32_t y = std::max(first, 0); y <= std::min(last, page_height - 1); ++y) {
    const int32_t n = int32_t{spans.span_right_x[y]} - spans.span_left_x[y] + 1;
    if (n <= 0) continue;
    // The colour difference plus one as a signed byte: plain for ends at most 126 apart, wrapped beyond.
    const int32_t d = static_cast<int8_t>(low8(spans.span_right_shade[y] - spans.span_left_shade[y] + 1));
    const auto step = static_cast<uint16_t>(divide_by_length(d * 256, n));
    const span_on_page span = visible_span(spans.span_left_x[y], spans.span_right_x[y]);
    // 8.8 colour that wraps modulo 2^16, moved past the pixels cut off at the left in one go.
    auto colour =
        static_cast<uint16_t>(spans.span_left_shade[y] * 256u + static_cast<uint32_t>(span.skipped) * step);
    uint8_t* out = page + row_offset[y] + span.from;
    int32_t i = 0;
    // Sixteen pixels at a time, each from the colour at the block's start, for the compiler's vector code.
    for (; i + 16 <= span.count; i += 16) {
      for (int32_t j = 0; j < 16; ++j)
        out[i + j] = static_cast<uint8_t>(static_cast<uint16_t>(colour + j * step) >> 8);
      colour = static_cast<uint16_t>(colour + 16 * step);
    }
    for (; i < span.count; ++i) {
      out[i] = static_cast<uint8_t>(colour >> 8);
      colour = static_cast<uint16_t>(colour + step);
    }
  }
}

void draw_gouraud_triangle(int16_t x1, int16_t y1, uint8_t c1, int16_t x2, int16_t y2, uint8_t c2, int16_t x3,
                           int16_t y3, uint8_t c3, uint8_t* page) {
  const row_range rows = triangle_rows(y1, y2, y3);
  if (rows.first > rows.last) return;
  reset_span_rows(rows.first, rows.last);
  scan_gouraud_edge(x1, y1, c1, x2, y2, c2);
  scan_gouraud_edge(x2, y2, c2, x3, y3, c3);
  scan_gouraud_edge(x3, y3, c3, x1, y1, c1);
  if (rows.last > rows.first) fill_gouraud_spans(rows.first, rows.last, page);
}

}  // namespace zelto
