// gouraud_triangle_tests.cpp: the Gouraud filler on hand-worked triangles and spans: the rows drawn, colours
// down the edges and along the rows, ties between edges, the wrap of wide ramps and clipping at the side
// borders.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "page_testing.h"
#include "raster/gouraud_triangle.h"
#include "raster/span_tables.h"

namespace zelto {

namespace {

constexpr uint8_t background = 0;

struct vertex {
  int16_t x;
  int16_t y;
  uint8_t c;
};

struct gouraud_case {
  std::string name;
  std::array<vertex, 3> v;
  std::vector<page_pixel> expected;
};

const gouraud_case gouraud_cases[] = {
    {"four_rows",
     {{{0, 0, 32}, {10, 3, 40}, {0, 3, 32}}},
     join({row_of(0, 0, {32}), row_of(0, 1, {32, 32, 33, 34}), row_of(0, 2, {32, 32, 33, 34, 35, 36, 37}),
           row_of(0, 3, {32, 32, 33, 34, 35, 36, 36, 37, 38, 39, 40})})},
    {"crosses_top",
     {{{0, -2, 32}, {8, 2, 40}, {0, 2, 32}}},
     join({row_of(0, 0, {32, 33, 34, 35, 36}), row_of(0, 1, {32, 33, 34, 35, 36, 37, 38}),
           row_of(0, 2, {32, 33, 34, 35, 36, 37, 38, 39, 40})})},
    // Rows 0..4 and 4..8 meet the third edge at the same x: the colour of the edge walked first stays.
    {"first_edge_wins_ties",
     {{{0, 0, 10}, {0, 4, 50}, {0, 8, 10}}},
     join({row_of(0, 0, {10}), row_of(0, 1, {20}), row_of(0, 2, {30}), row_of(0, 3, {40}), row_of(0, 4, {50}),
           row_of(0, 5, {40}), row_of(0, 6, {30}), row_of(0, 7, {20}), row_of(0, 8, {10})})},
    {"one_row", {{{10, 50, 32}, {60, 50, 40}, {30, 50, 36}}}, {}},
    {"touches_top_row", {{{0, -5, 32}, {10, 0, 40}, {20, -3, 36}}}, {}},
    {"touches_bottom_row", {{{0, 199, 32}, {10, 250, 40}, {-10, 260, 36}}}, {}},
    {"above", {{{0, -10, 32}, {10, -1, 40}, {5, -3, 36}}}, {}},
    {"below", {{{0, 200, 32}, {10, 300, 40}, {5, 250, 36}}}, {}},
};

class gouraud_triangle_test : public ::testing::TestWithParam<gouraud_case> {};

TEST_P(gouraud_triangle_test, draws_exactly_its_pixels) {
  const gouraud_case& c = GetParam();
  guarded_page page(background);
  const auto& v = c.v;
  draw_gouraud_triangle(v[0].x, v[0].y, v[0].c, v[1].x, v[1].y, v[1].c, v[2].x, v[2].y, v[2].c, page.page());
  EXPECT_TRUE(same_page(page.page(), page_with(background, c.expected).data()));
  EXPECT_TRUE(page.guards_intact());
}

INSTANTIATE_TEST_SUITE_P(cases, gouraud_triangle_test, ::testing::ValuesIn(gouraud_cases),
                         [](const auto& param_info) { return param_info.param.name; });

struct span_case {
  std::string name;
  int16_t left_x;
  uint8_t left_colour;
  int16_t right_x;
  uint8_t right_colour;
  std::vector<page_pixel> expected;  // on row 7
};

// Pixel k of a span with this step from colour 0, for x in first..last where k = x - left.
std::vector<page_pixel> ramp_from_zero(int left, int step, int first, int last) {
  std::vector<page_pixel> pixels;
  for (int x = first; x <= last; ++x) pixels.push_back({x, 7, static_cast<uint8_t>((x - left) * step / 256)});
  return pixels;
}

const span_case span_cases[] = {
    {"rising_step_230", 0, 32, 9, 40, row_of(0, 7, {32, 32, 33, 34, 35, 36, 37, 38, 39, 40})},
    {"falling_step_minus_179", 0, 40, 9, 32, row_of(0, 7, {40, 39, 38, 37, 37, 36, 35, 35, 34, 33})},
    {"equal_colours", 100, 50, 104, 50, row_of(100, 7, {50, 50, 50, 50, 50})},
    {"one_pixel_takes_left_colour", 5, 77, 5, 99, row_of(5, 7, {77})},
    // 201 apart: the difference wraps to -55 as a signed byte, step -1408, and the 8.8 colour wraps below 0.
    {"wide_ramp_wraps", 0, 0, 9, 200, row_of(0, 7, {0, 250, 245, 239, 234, 228, 223, 217, 212, 206})},
    // 31 pixels from 0 to 60, step 503; the columns left of 0 or right of 319 are cut, the rest keep their
    // colour.
    {"clipped_left", -10, 0, 20, 60, ramp_from_zero(-10, 503, 0, 20)},
    {"clipped_right", 300, 0, 330, 60, ramp_from_zero(300, 503, 300, 319)},
    {"wholly_off_page", -50, 0, -20, 60, {}},
};

class gouraud_span : public ::testing::TestWithParam<span_case> {};

TEST_P(gouraud_span, ramps_from_the_left_colour) {
  const span_case& c = GetParam();
  guarded_page page(background);
  spans.span_left_x[7] = c.left_x;
  spans.span_left_shade[7] = c.left_colour;
  spans.span_right_x[7] = c.right_x;
  spans.span_right_shade[7] = c.right_colour;
  fill_gouraud_spans(7, 7, page.page());
  EXPECT_TRUE(same_page(page.page(), page_with(background, c.expected).data()));
  EXPECT_TRUE(page.guards_intact());
}

INSTANTIATE_TEST_SUITE_P(cases, gouraud_span, ::testing::ValuesIn(span_cases),
                         [](const auto& param_info) { return param_info.param.name; });

TEST(gouraud_edge, carries_the_colour_down_the_edge) {
  reset_span_rows(0, 4);
  scan_gouraud_edge(5, 0, 32, 5, 4, 40);
  const uint8_t expected[] = {32, 34, 36, 38, 40};
  for (int y = 0; y < 5; ++y) {
    EXPECT_EQ(spans.span_left_x[y], 5);
    EXPECT_EQ(spans.span_left_shade[y], expected[y]) << "row " << y;
    EXPECT_EQ(spans.span_right_shade[y], expected[y]) << "row " << y;
  }
}

}  // namespace

}  // namespace zelto
