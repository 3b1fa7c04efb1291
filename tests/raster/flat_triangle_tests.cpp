// flat_triangle_tests.cpp: the flat filler on hand-worked triangles: shapes, clamping at the borders, clipping
// of rows, single rows, and the edge walk's truncated steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "page_testing.h"
#include "raster/flat_triangle.h"

namespace zelto {

namespace {

// Any value other than colour works: every pixel outside the expected spans must still read 3
// after the draw.
constexpr uint8_t background = 3;
constexpr uint8_t colour = 200;

// Row y filled from column left to column right.
struct span {
  int y;
  int left;
  int right;
};

// The vertices go to draw_flat_triangle in this order; spans lists every pixel that must turn
// colour, and all other pixels keep the background.
struct flat_case {
  std::string name;
  std::array<int16_t, 6> vertices;  // x1, y1, x2, y2, x3, y3
  std::vector<span> spans;
};

// These are the rows of the triangle (0,0), (10,3), (0,3). Right ends 3 and 6 are the sloped
// edge's truncated steps. Row 3 reaches 10 only through the horizontal bottom edge, since the
// sloped edge alone records 9 there.
const std::vector<span> four_rows = {{0, 0, 0}, {1, 0, 3}, {2, 0, 6}, {3, 0, 10}};

// Once x is clamped to the side borders, every row of a triangle lying wholly to one side
// collapses onto the single column x.
std::vector<span> column_rows(int x, int first, int last) {
  std::vector<span> spans;
  for (int y = first; y <= last; ++y) spans.push_back({y, x, x});
  return spans;
}

// crosses_top steps (0,-2)-(8,2) by 2 a row, so row 0 ends at 4. crosses_left's edge
// (10,0)-(-10,4) gives 5 on row 1, then 0, -5 and -10, clamped to 0. In one_row_last_edge_decides
// every edge lies on row 50, and the span is the third edge's 10..30, not the union 10..60.
const flat_case flat_cases[] = {
    {"order_123", {0, 0, 10, 3, 0, 3}, four_rows},
    {"order_132", {0, 0, 0, 3, 10, 3}, four_rows},
    {"order_213", {10, 3, 0, 0, 0, 3}, four_rows},
    {"order_231", {10, 3, 0, 3, 0, 0}, four_rows},
    {"order_312", {0, 3, 0, 0, 10, 3}, four_rows},
    {"order_321", {0, 3, 10, 3, 0, 0}, four_rows},
    {"crosses_top", {0, -2, 8, 2, 0, 2}, {{0, 0, 4}, {1, 0, 6}, {2, 0, 8}}},
    {"crosses_left", {-10, 0, 10, 0, -10, 4}, {{0, 0, 10}, {1, 0, 5}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}},
    {"vertex_at_320", {300, 0, 320, 0, 300, 2}, {{0, 300, 319}, {1, 300, 310}, {2, 300, 300}}},
    {"wholly_left", {-30, 5, -10, 8, -20, 12}, column_rows(0, 5, 12)},
    {"wholly_right", {330, 5, 400, 8, 1000, 12}, column_rows(319, 5, 12)},
    {"one_row_last_edge_decides", {10, 50, 60, 50, 30, 50}, {{50, 10, 30}}},
    {"one_row_clamped", {-5, 50, 400, 50, 330, 50}, {{50, 0, 319}}},
    {"one_point", {100, 100, 100, 100, 100, 100}, {{100, 100, 100}}},
    {"touches_top_row", {0, -5, 10, 0, 20, -3}, {{0, 10, 10}}},
    {"touches_bottom_row", {0, 199, 10, 250, -10, 260}, {{199, 0, 0}}},
    {"above", {0, -10, 10, -1, 5, -3}, {}},
    {"below", {0, 200, 10, 300, 5, 250}, {}},
};

class flat_triangle_test : public ::testing::TestWithParam<flat_case> {};

TEST_P(flat_triangle_test, fills_exactly_its_spans) {
  const flat_case& c = GetParam();
  guarded_page page(background);
  const auto& v = c.vertices;
  draw_flat_triangle(v[0], v[1], v[2], v[3], v[4], v[5], colour, page.page());
  std::vector<page_pixel> pixels;
  for (const span& s : c.spans) {
    for (int x = s.left; x <= s.right; ++x) pixels.push_back({x, s.y, colour});
  }
  // Comparing the whole page also shows that nothing was drawn outside the listed spans.
  EXPECT_TRUE(same_page(page.page(), page_with(background, pixels).data()));
  EXPECT_TRUE(page.guards_intact());
}

INSTANTIATE_TEST_SUITE_P(cases, flat_triangle_test, ::testing::ValuesIn(flat_cases),
                         [](const auto& param_info) { return param_info.param.name; });

TEST(flat_triangle, first_triangle_fills_23_pixels) {
  guarded_page page(background);
  draw_flat_triangle(0, 0, 10, 3, 0, 3, colour, page.page());
  EXPECT_EQ(std::count(page.page(), page.page() + page_size, colour), 23);
}

struct edge_case {
  std::array<int16_t, 4> edge;    // xs, ys, xe, ye
  std::vector<int16_t> recorded;  // x recorded on rows 0, 1, ...
};

class flat_edge : public ::testing::TestWithParam<edge_case> {};

// On reset rows a single edge's point sets both ends, so both tables show what the walk records.
TEST_P(flat_edge, records_truncated_steps) {
  const edge_case& c = GetParam();
  // No page column can reach these sentinels, so the first x recorded on a row replaces both ends.
  std::fill(std::begin(spans.flat_left_x), std::end(spans.flat_left_x), 4000);
  std::fill(std::begin(spans.flat_right_x), std::end(spans.flat_right_x), -1);
  scan_flat_edge(c.edge[0], c.edge[1], c.edge[2], c.edge[3]);
  for (size_t y = 0; y < c.recorded.size(); ++y) {
    EXPECT_EQ(spans.flat_left_x[y], c.recorded[y]) << "row " << y;
    EXPECT_EQ(spans.flat_right_x[y], c.recorded[y]) << "row " << y;
  }
  // The row after the edge's last row must keep its sentinels.
  EXPECT_EQ(spans.flat_left_x[c.recorded.size()], 4000);
  EXPECT_EQ(spans.flat_right_x[c.recorded.size()], -1);
}

// With the 8 fractional bits of the reference walk, 10*256/3 truncates to 853, and 3*853 = 2559 >>
// 8 gives 9, not 10. The falling edge steps 2560, 1707, 854, 1 to 10, 6, 3, 0. The last edge moves
// 100 a row from -300 at y = -2: rows above 0 are skipped, -100 clamps to 0, and 400 and 500 clamp
// to 319.
INSTANTIATE_TEST_SUITE_P(cases, flat_edge,
                         ::testing::Values(edge_case{{0, 0, 10, 3}, {0, 3, 6, 9}},
                                           edge_case{{10, 3, 0, 0}, {0, 3, 6, 9}},
                                           edge_case{{10, 0, 0, 3}, {10, 6, 3, 0}},
                                           edge_case{{-300, -2, 500, 6}, {0, 0, 100, 200, 300, 319, 319}}));

}  // namespace

// Runs of every short length, written in words: each must fill exactly its pixels, also against the page's
// first and last byte.
TEST(flat_triangle_runs, every_short_length_fills_exactly_its_pixels) {
  for (int length = 1; length <= 40; ++length) {
    // Rows 0 and 199 put the run against the page's first byte and, with left = page_width -
    // length, against its last byte.
    for (const auto& [y, left] : {std::pair{0, 0}, std::pair{100, 7}, std::pair{199, page_width - length}}) {
      guarded_page page(background);
      const auto right = static_cast<int16_t>(left + length - 1), row = static_cast<int16_t>(y);
      // All three vertices share the row, and the third edge, from left back to right, covers the
      // whole run, since the last edge decides a single row.
      draw_flat_triangle(right, row, static_cast<int16_t>(left + length / 2), row, static_cast<int16_t>(left),
                         row, colour, page.page());
      std::vector<page_pixel> pixels;
      for (int x = left; x <= right; ++x) pixels.push_back({x, y, colour});
      EXPECT_TRUE(same_page(page.page(), page_with(background, pixels).data())) << length << " at " << left;
      EXPECT_TRUE(page.guards_intact()) << length << " at " << left;
    }
  }
}

}  // namespace zelto
