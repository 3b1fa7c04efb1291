// flat_triangle.cpp: the flat filler: three clamped edge walks into flat_left_x and flat_right_x, then one
// run of bytes per row.
#include "raster/flat_triangle.h"

#include <algorithm>
#include <cstring>

#include "raster/edge_walk.h"
#include "raster/row_offsets.h"

namespace zelto {

namespace {

int16_t clamp_column(int32_t x) { return static_cast<int16_t>(std::clamp(x, 0, page_width - 1)); }

// Widens row y to column x. With no values attached to the ends, keeping the larger (smaller) x is all that
// the strict comparisons do.
void record_flat_column(int32_t y, int16_t column) {
  spans.flat_right_x[y] = std::max(spans.flat_right_x[y], column);
  spans.flat_left_x[y] = std::min(spans.flat_left_x[y], column);
}

// Resets rows first..last (none when first > last) to hold no span.
void reset_flat_rows(int32_t first, int32_t last) {
  if (first > last) return;
  std::fill(spans.flat_left_x + first, spans.flat_left_x + last + 1, empty_left_x);
  std::fill(spans.flat_right_x + first, spans.flat_right_x + last + 1, empty_right_x);
}

// Sets both ends of row y to column: the first point recorded on a freshly reset row does just that.
void start_flat_row(int32_t y, int16_t column) {
  spans.flat_left_x[y] = column;
  spans.flat_right_x[y] = column;
}

// Walks the edge s -> e, not horizontal, calling record(y, column) on each of its page rows with x clamped.
template <typename Record>
void walk_flat_edge(int16_t xs, int16_t ys, int16_t xe, int16_t ye, Record record) {
  const edge_end<0> start{xs, ys, {}};
  const edge_end<0> end{xe, ye, {}};
  // An edge with both ends on the page's columns stays between them, so only the others need the clamp.
  if (clamp_column(xs) == xs && clamp_column(xe) == xe) {
    walk_edge<8>(start, end, [&](int32_t y, int32_t x, auto) { record(y, static_cast<int16_t>(x)); });
  } else {
    walk_edge<8>(start, end, [&](int32_t y, int32_t x, auto) { record(y, clamp_column(x)); });
  }
}

// Sets count bytes from run on to colour. Short runs, the most common in a frame, are written as two
// overlapping words, which costs less than a call to memset.
void fill_run(uint8_t* run, int32_t count, uint8_t colour) {
  if (count > 16) {
    std::memset(run, colour, static_cast<size_t>(count));
  } else if (count >= 8) {
    const uint64_t word = colour * uint64_t{0x0101010101010101};
    std::memcpy(run, &word, 8);
    std::memcpy(run + count - 8, &word, 8);
  } else if (count >= 4) {
    const uint32_t word = colour * uint32_t{0x01010101};
    std::memcpy(run, &word, 4);
    std::memcpy(run + count - 4, &word, 4);
  } else {
    run[0] = colour;
    run[count / 2] = colour;
    run[count - 1] = colour;
  }
}

}  // namespace

void scan_flat_edge(int16_t xs, int16_t ys, int16_t xe, int16_t ye) {
  if (ys == ye) {
    if (!is_page_row(ys)) return;
    spans.flat_left_x[ys] = clamp_column(xe > xs ? xs : xe);
    spans.flat_right_x[ys] = clamp_column(xe > xs ? xe : xs);
    return;
  }
  walk_flat_edge(xs, ys, xe, ye, [](int32_t y, int16_t column) { record_flat_column(y, column); });
}

void fill_flat_spans(int32_t first, int32_t last, uint8_t colour, uint8_t* page) {
  for (int32_t y = std::max(first, 0); y <= std::min(last, page_height - 1); ++y) {
    const int32_t left = spans.flat_left_x[y];
    const int32_t right = spans.flat_right_x[y];
    if (right < left) continue;
    fill_run(page + row_offset[y] + left, right - left + 1, colour);
  }
}

void draw_flat_triangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3,
                        uint8_t colour, uint8_t* page) {
  const row_range rows = triangle_rows(y1, y2, y3);
  if (rows.first > rows.last) return;
  // Only the triangle's own rows need the reset: the edges record nothing elsewhere and the fill reads
  // nothing elsewhere. The first edge meets only fresh rows, so it sets its rows instead (a horizontal one
  // does so anyway), and only the rest of the triangle's rows are reset.
  const edge_row_range first_edge = edge_rows(std::min(y1, y2), std::max(y1, y2));
  if (y1 == y2) {
    scan_flat_edge(x1, y1, x2, y2);
  } else {
    walk_flat_edge(x1, y1, x2, y2, [](int32_t y, int16_t column) { start_flat_row(y, column); });
  }
  if (first_edge.first > first_edge.last) {
    reset_flat_rows(rows.first, rows.last);
  } else {
    reset_flat_rows(rows.first, first_edge.first - 1);
    reset_flat_rows(first_edge.last + 1, rows.last);
  }
  scan_flat_edge(x2, y2, x3, y3);
  scan_flat_edge(x3, y3, x1, y1);
  fill_flat_spans(rows.first, rows.last, colour, page);
}

}  // namespace zelto
