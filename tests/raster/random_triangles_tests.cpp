// random_triangles_tests.cpp: thousands of random triangles through each filler into a page between guard
// bytes. Nothing may be written beside the page, and where the plain algorithm can be run as well the pages
// must agree: for triangles wholly on the page the fill is exactly the plain one, for the others it is the
// plain one cut to the page's columns.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "page_testing.h"
#include "raster/flat_triangle.h"
#include "raster/gouraud_triangle.h"
#include "raster/textured_triangle.h"
#include "reference_fillers.h"

namespace zelto {

namespace {

constexpr int triangles_per_kind = 4000;

// Where the vertices of a kind of random triangle lie.
enum class vertex_reach {
  on_page,   // every vertex on the page: the plain fill stays on it
  near,      // up to a few hundred pixels off the page on every side
  anywhere,  // the whole 16-bit range, its extremes often
};

struct triangle_kind {
  std::string name;
  vertex_reach reach;
  int size;  // largest distance of the second and third vertex from the first; 0 for no limit
};

const triangle_kind kinds[] = {
    {"small_on_page", vertex_reach::on_page, 24}, {"large_on_page", vertex_reach::on_page, 0},
    {"small_near", vertex_reach::near, 30},       {"large_near", vertex_reach::near, 0},
    {"anywhere", vertex_reach::anywhere, 0},
};

class random_triangles : public ::testing::TestWithParam<triangle_kind> {
 protected:
  void SetUp() override {
    texture.resize(256 * 256);
    for (uint8_t& t : texture) t = static_cast<uint8_t>(generator());
    pictures.texture_map = texture.data();
  }

  int32_t uniform(int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(generator);
  }

  // A 16-bit value, one of the extremes a quarter of the time.
  int16_t any16() {
    static constexpr int16_t extremes[] = {-32768, -32767, -1, 0, 1, 199, 200, 319, 320, 32766, 32767};
    if (uniform(0, 3) == 0) return extremes[uniform(0, std::size(extremes) - 1)];
    return static_cast<int16_t>(uniform(-32768, 32767));
  }

  int16_t coordinate(int32_t low, int32_t high, int32_t around, int size) {
    if (size > 0) return static_cast<int16_t>(std::clamp(around + uniform(-size, size), low, high));
    return static_cast<int16_t>(uniform(low, high));
  }

  ref_triangle random_triangle(const triangle_kind& kind) {
    ref_triangle t;
    const bool wide = kind.reach == vertex_reach::near;
    const int32_t x_low = wide ? -400 : 0, x_high = wide ? 719 : 319;
    const int32_t y_low = wide ? -300 : 0, y_high = wide ? 499 : 199;
    for (int i = 0; i < 3; ++i) {
      if (kind.reach == vertex_reach::anywhere) {
        t[i] = {any16(), any16(), {any16(), any16()}};
        continue;
      }
      const int size = i == 0 ? 0 : kind.size;
      // Texture coordinates as the show makes them, 0..256, or anywhere in 16 bits now and then.
      const bool wild_uv = uniform(0, 9) == 0;
      t[i] = {coordinate(x_low, x_high, t[0].x, size),
              coordinate(y_low, y_high, t[0].y, size),
              {wild_uv ? any16() : uniform(0, 256), wild_uv ? any16() : uniform(0, 256)}};
    }
    // Now and then a horizontal edge or a repeated vertex.
    if (uniform(0, 7) == 0) t[2].y = t[uniform(0, 1)].y;
    if (uniform(0, 15) == 0) t[2] = t[0];
    return t;
  }

  std::mt19937 generator{20240611};
  std::vector<uint8_t> texture;
};

std::string describe(const ref_triangle& t) {
  std::string s;
  for (const ref_vertex& v : t) {
    s += "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + "; " + std::to_string(v.a[0]) + ", " +
         std::to_string(v.a[1]) + ") ";
  }
  return s;
}

// Colours as the Gouraud filler gets them: the low byte.
uint8_t colour_of(const ref_vertex& v) { return static_cast<uint8_t>(v.a[0]); }

// Only the Gouraud filler's colours must lie at most 126 apart for a proper ramp; the random ones need not,
// which exercises the wrap of wide ramps as well.
ref_triangle as_gouraud(ref_triangle t) {
  for (ref_vertex& v : t) v.a = {colour_of(v), 0};
  return t;
}

TEST_P(random_triangles, stay_on_the_page_and_match_the_plain_fill) {
  const triangle_kind& kind = GetParam();
  // The plain fill runs pixel by pixel along unclipped spans, too slowly for spans 65536 pixels long.
  const bool compare_spans = kind.reach != vertex_reach::anywhere;
  guarded_page page;
  std::vector<uint8_t> expected(page_size);
  int clipped = 0;  // Gouraud triangles whose plain fill reached beside the page
  for (int n = 0; n < triangles_per_kind; ++n) {
    const ref_triangle t = random_triangle(kind);
    const ref_triangle g = as_gouraud(t);
    const uint8_t colour = static_cast<uint8_t>(uniform(1, 255));
    SCOPED_TRACE("triangle " + std::to_string(n) + ": " + describe(t));

    page.clear(0);
    std::fill(expected.begin(), expected.end(), 0);
    draw_flat_triangle(static_cast<int16_t>(t[0].x), static_cast<int16_t>(t[0].y),
                       static_cast<int16_t>(t[1].x), static_cast<int16_t>(t[1].y),
                       static_cast<int16_t>(t[2].x), static_cast<int16_t>(t[2].y), colour, page.page());
    ASSERT_EQ(reference_flat(t, colour, expected.data()), 0);
    ASSERT_TRUE(same_page(page.page(), expected.data())) << "flat";
    ASSERT_TRUE(page.guards_intact()) << "flat";

    page.clear(0);
    std::fill(expected.begin(), expected.end(), 0);
    draw_gouraud_triangle(static_cast<int16_t>(g[0].x), static_cast<int16_t>(g[0].y), colour_of(g[0]),
                          static_cast<int16_t>(g[1].x), static_cast<int16_t>(g[1].y), colour_of(g[1]),
                          static_cast<int16_t>(g[2].x), static_cast<int16_t>(g[2].y), colour_of(g[2]),
                          page.page());
    ASSERT_TRUE(page.guards_intact()) << "gouraud";
    if (compare_spans) {
      const int64_t off_page = reference_gouraud(g, expected.data());
      clipped += off_page > 0 ? 1 : 0;
      if (kind.reach == vertex_reach::on_page) {
        ASSERT_EQ(off_page, 0);
      }
      ASSERT_TRUE(same_page(page.page(), expected.data())) << "gouraud";
    }

    page.clear(0);
    std::fill(expected.begin(), expected.end(), 0);
    draw_textured_triangle(static_cast<int16_t>(t[0].x), static_cast<int16_t>(t[0].y),
                           static_cast<int16_t>(t[0].a[0]), static_cast<int16_t>(t[0].a[1]),
                           static_cast<int16_t>(t[1].x), static_cast<int16_t>(t[1].y),
                           static_cast<int16_t>(t[1].a[0]), static_cast<int16_t>(t[1].a[1]),
                           static_cast<int16_t>(t[2].x), static_cast<int16_t>(t[2].y),
                           static_cast<int16_t>(t[2].a[0]), static_cast<int16_t>(t[2].a[1]), page.page());
    ASSERT_TRUE(page.guards_intact()) << "textured";
    if (compare_spans) {
      const int64_t off_page = reference_textured(t, texture.data(), expected.data());
      if (kind.reach == vertex_reach::on_page) {
        ASSERT_EQ(off_page, 0);
      }
      ASSERT_TRUE(same_page(page.page(), expected.data())) << "textured";
    }
  }
  // The triangles near the page must really try the side clipping.
  if (kind.reach == vertex_reach::near) {
    EXPECT_GT(clipped, triangles_per_kind / 10);
  }
}

INSTANTIATE_TEST_SUITE_P(kinds, random_triangles, ::testing::ValuesIn(kinds),
                         [](const auto& param_info) { return param_info.param.name; });

}  // namespace

}  // namespace zelto
