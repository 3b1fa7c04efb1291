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

// Widens row y to column x. With no values attached to the ends, keeping the larger (smaller) x is all that
// the strict comparisons do.
void record_flat_column(int32_t y, int16_t column) {
  flat_right_x[y] = std::max(flat_right_x[y], column);
  flat_left_x[y] = std::min(flat_left_x[y], column);
}

}  // namespace

void scan_flat_edge(int16_t xs, int16_t ys, int16_t xe, int16_t ye) {
  if (ys == ye) {
    if (!is_page_row(ys)) return;
    flat_left_x[ys] = clamp_column(xe > xs ? xs : xe);
    flat_right_x[ys] = clamp_column(xe > xs ? xe : xs);
    return;
  }
  const EdgeEnd<0> start{xs, ys, {}};
  const EdgeEnd<0> end{xe, ye, {}};
  // An edge with both ends on the page's columns stays between them, so only the others need the clamp.
  if (clamp_column(xs) == xs && clamp_column(xe) == xe) {
    walk_edge<8>(start, end,
                 [](int32_t y, int32_t x, auto) { record_flat_column(y, static_cast<int16_t>(x)); });
  } else {
    walk_edge<8>(start, end, [](int32_t y, int32_t x, auto) { record_flat_column(y, clamp_column(x)); });
  }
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
  if (rows.first > rows.last) return;
  // Only the triangle's own rows: the edges record nothing elsewhere and the fill reads nothing elsewhere.
  std::fill(flat_left_x + rows.first, flat_left_x + rows.last + 1, empty_left_x);
  std::fill(flat_right_x + rows.first, flat_right_x + rows.last + 1, empty_right_x);
  scan_flat_edge(x1, y1, x2, y2);
  scan_flat_edge(x2, y2, x3, y3);
  scan_flat_edge(x3, y3, x1, y1);
  fill_flat_spans(rows.first, rows.last, colour, page);
}
