// textured_triangle_tests.cpp: the textured filler on hand-worked triangles and spans. Each is drawn twice,
// over a texture whose texels are their own column and over one whose texels are their own row, which shows
// the (u, v) that every pixel sampled.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

#include "page_testing.h"
#include "raster/span_tables.h"
#include "raster/textured_triangle.h"

namespace zelto {

namespace {

constexpr uint8_t background = 251;

// A pixel and the texel (u, v) it must sample.
struct texel_sample {
  int x;
  int y;
  int u;
  int v;
};

// The texture whose texel (u, v) is u, or v.
std::vector<uint8_t> coordinate_texture(bool rows) {
  std::vector<uint8_t> texture(256 * 256);
  for (int i = 0; i < 256 * 256; ++i) texture[i] = static_cast<uint8_t>(rows ? i / 256 : i % 256);
  return texture;
}

class textured_test : public ::testing::Test {
 protected:
  // Draws with the column texture, then the row texture, and checks that the pages show exactly the samples.
  template <typename Draw>
  void expect_samples(Draw draw, const std::vector<texel_sample>& samples) {
    for (bool rows : {false, true}) {
      std::vector<uint8_t> texture = coordinate_texture(rows);
      pictures.texture_map = texture.data();
      guarded_page page(background);
      draw(page.page());
      std::vector<page_pixel> expected;
      for (const texel_sample& s : samples)
        expected.push_back({s.x, s.y, static_cast<uint8_t>(rows ? s.v : s.u)});
      EXPECT_TRUE(same_page(page.page(), page_with(background, expected).data())) << (rows ? "v" : "u");
      EXPECT_TRUE(page.guards_intact());
    }
  }
};

// Samples of row y from column x on, given as (u, v) pairs.
std::vector<texel_sample> samples_of(int x, int y, std::initializer_list<std::pair<int, int>> uv) {
  std::vector<texel_sample> samples;
  for (auto [u, v] : uv) samples.push_back({x++, y, u, v});
  return samples;
}

struct vertex {
  int16_t x;
  int16_t y;
  int16_t u;
  int16_t v;
};

struct triangle_case {
  std::string name;
  std::array<vertex, 3> v;
  std::vector<texel_sample> expected;
};

const triangle_case triangle_cases[] = {
    // The bottom row, 3, is recorded but not drawn.
    {"bottom_row_left_out",
     {{{0, 0, 0, 0}, {10, 3, 30, 0}, {0, 3, 0, 30}}},
     join({samples_of(0, 0, {{0, 0}}), samples_of(0, 1, {{0, 10}, {2, 7}, {5, 5}, {8, 3}}),
           samples_of(0, 2, {{0, 20}, {3, 17}, {6, 14}, {9, 11}, {12, 9}, {15, 6}, {18, 3}})})},
    // 256 and 300 wrap to 0 and 44; the first pixel of each row samples its left end exactly.
    {"coordinates_wrap",
     {{{0, 0, 256, 300}, {0, 2, 256, 300}, {2, 2, 256, 300}}},
     join({samples_of(0, 0, {{0, 44}}), samples_of(0, 1, {{0, 44}, {0, 44}})})},
    {"one_row", {{{10, 50, 0, 0}, {60, 50, 30, 0}, {30, 50, 0, 30}}}, {}},
    {"touches_top_row", {{{0, -5, 0, 0}, {10, 0, 30, 0}, {20, -3, 0, 30}}}, {}},
    {"above", {{{0, -10, 0, 0}, {10, -1, 30, 0}, {5, -3, 0, 30}}}, {}},
    {"below", {{{0, 200, 0, 0}, {10, 300, 30, 0}, {5, 250, 0, 30}}}, {}},
};

class textured_triangle_test : public textured_test, public ::testing::WithParamInterface<triangle_case> {};

TEST_P(textured_triangle_test, samples_the_texels_of_its_rows) {
  const triangle_case& c = GetParam();
  const auto& v = c.v;
  expect_samples(
      [&](uint8_t* page) {
        draw_textured_triangle(v[0].x, v[0].y, v[0].u, v[0].v, v[1].x, v[1].y, v[1].u, v[1].v, v[2].x, v[2].y,
                               v[2].u, v[2].v, page);
      },
      c.expected);
}

INSTANTIATE_TEST_SUITE_P(cases, textured_triangle_test, ::testing::ValuesIn(triangle_cases),
                         [](const auto& param_info) { return param_info.param.name; });

struct span_case {
  std::string name;
  int16_t left_x;
  uint8_t left_u;
  uint8_t left_v;
  int16_t right_x;
  uint8_t right_u;
  uint8_t right_v;
  int16_t y;
  std::vector<texel_sample> expected;
};

// A span of 256 pixels whose u falls from 255 to 0: du is -254, held as 65282, so every step carries into v,
// which rises by dv 255 plus that carry: pixel k samples row k exactly (row k - 1 without the carry).
std::vector<texel_sample> carry_samples() {
  std::vector<texel_sample> samples;
  for (int k = 0; k < 256; ++k) samples.push_back({k, 7, (255 * 256 - 254 * k) / 256, k});
  return samples;
}

// 31 pixels from (0, 40) to (30, 40): du 256 and dv 8, so pixel k samples (k, 40); only columns first..last
// show.
std::vector<texel_sample> clipped_samples(int left, int first, int last) {
  std::vector<texel_sample> samples;
  for (int x = first; x <= last; ++x) samples.push_back({x, 7, x - left, 40});
  return samples;
}

const span_case span_cases[] = {
    {"du_256", 0, 10, 20, 3, 13, 20, 7, samples_of(0, 7, {{10, 20}, {11, 20}, {12, 20}, {13, 20}})},
    // du -128 carries into v on every step: v accumulator 5120, 5185, 5250, 5315.
    {"du_minus_128", 0, 13, 20, 3, 10, 20, 7, samples_of(0, 7, {{13, 20}, {12, 20}, {12, 20}, {11, 20}})},
    {"carry_into_v", 0, 255, 0, 255, 0, 254, 7, carry_samples()},
    {"odd_width", 0, 10, 20, 2, 13, 20, 7, samples_of(0, 7, {{10, 20}, {11, 20}, {12, 20}})},
    {"one_pixel", 5, 77, 99, 5, 0, 0, 7, samples_of(5, 7, {{77, 99}})},
    {"right_left_of_left", 5, 77, 99, 4, 0, 0, 7, {}},
    {"clipped_left", -10, 0, 40, 20, 30, 40, 7, clipped_samples(-10, 0, 20)},
    {"clipped_right", 300, 0, 40, 330, 30, 40, 7, clipped_samples(300, 300, 319)},
    {"wholly_off_page", 320, 0, 40, 330, 30, 40, 7, {}},
    {"row_above_page", 0, 0, 40, 30, 30, 40, -1, {}},
    {"row_below_page", 0, 0, 40, 30, 30, 40, 200, {}},
};

class textured_span : public textured_test, public ::testing::WithParamInterface<span_case> {};

TEST_P(textured_span, steps_u_and_v_together) {
  const span_case& c = GetParam();
  expect_samples(
      [&](uint8_t* page) {
        fill_textured_span(c.left_x, c.left_u, c.left_v, c.right_x, c.right_u, c.right_v, c.y, page);
      },
      c.expected);
}

INSTANTIATE_TEST_SUITE_P(cases, textured_span, ::testing::ValuesIn(span_cases),
                         [](const auto& param_info) { return param_info.param.name; });

// The tables keep the low 8 bits of the coordinates that the edge walk computes.
TEST(textured_edge, keeps_the_low_byte_of_each_coordinate) {
  reset_span_rows(10, 12);
  scan_textured_edge(5, 10, 256, -1, 5, 12, 256, -1);
  reset_span_rows(20, 21);
  scan_textured_edge(5, 20, -1, 300, 5, 21, -1, 300);
  for (int y : {10, 11, 12}) {
    EXPECT_EQ(spans.span_left_u[y], 0);
    EXPECT_EQ(spans.span_left_v[y], 255);
    EXPECT_EQ(spans.span_right_u[y], 0);
    EXPECT_EQ(spans.span_right_v[y], 255);
  }
  for (int y : {20, 21}) {
    EXPECT_EQ(spans.span_left_u[y], 255);
    EXPECT_EQ(spans.span_left_v[y], 44);
  }
}

}  // namespace

}  // namespace zelto
