// textured_triangle.cpp: the textured filler: edge walks in 16.16 that carry x, u and v, then spans that step
// u and v together in one packed 32-bit value, two pixels at a time.
#include "raster/textured_triangle.h"

#include <bit>
#include <cstring>

#include "geometry/fixed.h"
#include "raster/edge_walk.h"
#include "raster/span_division.h"
#include "raster/span_tables.h"

namespace zelto {

namespace {

// The texel of the packed position p (v in 8.8 in the upper half, u in 8.8 in the lower): the upper bytes of
// the two halves, which wrap modulo 256, address the 64 KB texture directly.
uint8_t texel(const uint8_t* texture, uint32_t p) {
  return texture[((p >> 16) & 0xFF00u) | ((p >> 8) & 0xFFu)];
}

// The step of a texture coordinate from one pixel to the next, as its 16-bit pattern.
uint32_t span_step(uint8_t left, uint8_t right, int32_t n) {
  return static_cast<uint16_t>(divide_by_length((right - left + 1) * 256, n));
}

}  // namespace

void scan_textured_edge(int16_t xs, int16_t ys, int16_t us, int16_t vs, int16_t xe, int16_t ye, int16_t ue,
                        int16_t ve) {
  const edge_end<2> start{xs, ys, {us, vs}};
  const edge_end<2> end{xe, ye, {ue, ve}};
  if (ys == ye) {
    if (!is_page_row(ys)) return;
    const edge_end<2>& left = xe > xs ? start : end;
    const edge_end<2>& right = xe > xs ? end : start;
    spans.span_left_x[ys] = left.x;
    spans.span_left_u[ys] = low8(left.values[0]);
    spans.span_left_v[ys] = low8(left.values[1]);
    spans.span_right_x[ys] = right.x;
    spans.span_right_u[ys] = low8(right.values[0]);
    spans.span_right_v[ys] = low8(right.values[1]);
    return;
  }
  walk_edge<16>(start, end, [](int32_t y, int32_t x, std::array<int32_t, 2> uv) {
    if (x > spans.span_right_x[y]) {
      spans.span_right_x[y] = static_cast<int16_t>(x);
      spans.span_right_u[y] = low8(uv[0]);
      spans.span_right_v[y] = low8(uv[1]);
    }
    if (x < spans.span_left_x[y]) {
      spans.span_left_x[y] = static_cast<int16_t>(x);
      spans.span_left_u[y] = low8(uv[0]);
      spans.span_left_v[y] = low8(uv[1]);
    }
  });
}

void fill_textured_span(int16_t left_x, uint8_t left_u, uint8_t left_v, int16_t right_x, uint8_t right_u,
                        uint8_t right_v, int16_t y, uint8_t* page) {
  const int32_t n = int32_t{right_x} - left_x + 1;
  const span_on_page span = visible_span(left_x, right_x);
  if (n <= 0 || span.count == 0 || !is_page_row(y)) return;
  // One addition steps both coordinates; a carry out of u's half adds 1/256 to v.
  const uint32_t step = span_step(left_v, right_v, n) << 16 | span_step(left_u, right_u, n);
  uint32_t p = (uint32_t{left_v} << 24 | uint32_t{left_u} << 8) + static_cast<uint32_t>(span.skipped) * step;
  const uint8_t* texture = pictures.texture_map;
  uint8_t* out = page + y * page_width + span.from;
  int32_t i = 0;
  // Pixels in pairs, each pair one 16-bit store with the left pixel at the lower address.
  for (; i + 1 < span.count; i += 2) {
    const uint16_t left = texel(texture, p);
    const uint16_t right = texel(texture, p + step);
    const auto pair = static_cast<uint16_t>(std::endian::native == std::endian::little ? left | right << 8
                                                                                       : left << 8 | right);
    std::memcpy(out + i, &pair, sizeof pair);
    p += 2 * step;
  }
  if (i < span.count) out[i] = texel(texture, p);
}

void draw_textured_triangle(int16_t x1, int16_t y1, int16_t u1, int16_t v1, int16_t x2, int16_t y2,
                            int16_t u2, int16_t v2, int16_t x3, int16_t y3, int16_t u3, int16_t v3,
                            uint8_t* page) {
  const row_range rows = triangle_rows(y1, y2, y3);
  if (rows.first > rows.last) return;
  reset_span_rows(rows.first, rows.last);
  scan_textured_edge(x1, y1, u1, v1, x2, y2, u2, v2);
  scan_textured_edge(x2, y2, u2, v2, x3, y3, u3, v3);
  scan_textured_edge(x3, y3, u3, v3, x1, y1, u1, v1);
  for (int32_t y = rows.first; y < rows.last; ++y) {
    fill_textured_span(spans.span_left_x[y], spans.span_left_u[y], spans.span_left_v[y],
                       spans.span_right_x[y], spans.span_right_u[y], spans.span_right_v[y],
                       static_cast<int16_t>(y), page);
  }
}

}  // namespace zelto
