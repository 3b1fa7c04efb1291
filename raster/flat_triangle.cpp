// flat_triangle.cpp: the flat filler: three clamped edge walks into flat_left_x and flat_right_x, then one
// run of bytes per row.
#include "raster/flat_triangle.h"

#include <algorithm>
#include <cstring>

#include "raster/edge_walk.h"
#include "raster/row_offsets.h"

// Leftmost x of each row.
int16_t flat_left_x[page_height];
// Rightmost x of each row.
int16_t flat_right_x[page_height];

namespace {

int16_t clamp_column(int32_t x) { return static_cast<int16_t>(std::clamp(x, 0, page_width - 1)); }

}  // namespace

void scan_flat_edge(int16_t xs, int16_t ys, int16_t xe, int16_t ye) {
  if (ys == ye) {
    if (!is_page_row(ys)) return;
    flat_left_x[ys] = clamp_column(xe > xs ? xs : xe);
    flat_right_x[ys] = clamp_column(xe > xs ? xe : xs);
    return;
  }
  walk_edge<8, 0>({xs, ys, {}}, {xe, ye, {}}, [](int32_t y, int32_t x, auto) {
    const int16_t column = clamp_column(x);
    if (column > flat_right_x[y]) flat_right_x[y] = column;
    if (column < flat_left_x[y]) flat_left_x[y] = column;
  });
}

void fill_flat_spans(int32_t first, int32_t last, uint8_t colour, uint8_t* page) {
  for (int32_t y = std::max(first, 0); y <= std::min(last, page_height - 1); ++y) {
    const int32_t left = flat_left_x[y];
    const int32_t right = flat_right_x[y];
    if (right < left) continue;
    std::memset(page + row_offset[y] + left, colour, static_cast<size_t>(right - left + 1));
  }
}

void draw_flat_triangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3,
                        uint8_t colour, uint8_t* page) {
  const RowRange rows = triangle_rows(y1, y2, y3);
  std::fill(std::begin(flat_left_x), std::end(flat_left_x), empty_left_x);
  std::fill(std::begin(flat_right_x), std::end(flat_right_x), empty_right_x);
  if (rows.first > rows.last) return;
  scan_flat_edge(x1, y1, x2, y2);
  scan_flat_edge(x2, y2, x3, y3);
  scan_flat_edge(x3, y3, x1, y1);
  fill_flat_spans(rows.first, rows.last, colour, page);
}
