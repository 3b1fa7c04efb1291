// sprites_tests.cpp: the logo and badge blits: the transparent index, and clipping at each edge of the page.
#include <gtest/gtest.h>

#include <string>

#include "page_testing.h"
#include "raster/sprites.h"

namespace zelto {

namespace {

constexpr uint8_t background = 77;

// Sprite bytes that run through every value, 0 and 255 included.
std::vector<uint8_t> sprite_bytes(int width, int height, int row_step) {
  std::vector<uint8_t> bytes(width * height);
  for (int i = 0; i < height; ++i) {
    for (int j = 0; j < width; ++j) bytes[i * width + j] = static_cast<uint8_t>(i * row_step + j);
  }
  return bytes;
}

struct sprite_case {
  std::string name;
  int16_t x;
  int16_t y;
  // The sprite's columns and rows that must reach the page.
  int first_column;
  int last_column;
  int first_row;
  int last_row;
};

// Runs one sprite blit and checks every pixel of the page: drawn exactly where the clip says, except for the
// logo's transparent index.
void expect_sprite(const sprite_case& c, bool logo) {
  const int width = logo ? logo_width : badge_width;
  const int height = logo ? logo_height : badge_height;
  std::vector<uint8_t> bytes = sprite_bytes(width, height, logo ? 5 : 7);
  (logo ? pictures.logo_sprite : pictures.badge_sprite) = bytes.data();
  guarded_page page(background);
  (logo ? draw_logo_sprite : draw_badge_sprite)(c.x, c.y, page.page());
  std::vector<page_pixel> expected;
  for (int i = c.first_row; i <= c.last_row; ++i) {
    for (int j = c.first_column; j <= c.last_column; ++j) {
      const uint8_t b = bytes[i * width + j];
      if (!logo || b != 255) expected.push_back({c.x + j, c.y + i, b});
    }
  }
  EXPECT_TRUE(same_page(page.page(), page_with(background, expected).data()));
  EXPECT_TRUE(page.guards_intact());
}

const sprite_case badge_cases[] = {
    {"gone_left", -64, 2, 0, -1, 0, -1},
    {"sliding_in", -10, 2, 10, 63, 0, 37},
    {"whole", 2, 2, 0, 63, 0, 37},
    {"cut_right", 300, 2, 0, 19, 0, 37},
    {"cut_bottom", 2, 180, 0, 63, 0, 19},
    {"cut_top", 2, -30, 0, 63, 30, 37},
    {"bottom_right_corner", 310, 195, 0, 9, 0, 4},
    {"gone_right", 320, 2, 0, -1, 0, -1},
    {"gone_below", 2, 200, 0, -1, 0, -1},
    {"extreme_low", -32768, -32768, 0, -1, 0, -1},
    {"extreme_high", 32767, 32767, 0, -1, 0, -1},
};

const sprite_case logo_cases[] = {
    {"show_position", 40, 10, 0, 255, 0, 49},     {"sliding_in", -200, 10, 200, 255, 0, 49},
    {"cut_right", 100, 10, 0, 219, 0, 49},        {"cut_bottom", 40, 170, 0, 255, 0, 29},
    {"whole_page_width", 64, 150, 0, 255, 0, 49}, {"gone_left", -256, 10, 0, -1, 0, -1},
    {"extreme_high", 32767, 32767, 0, -1, 0, -1},
};

class badge_sprite_test : public ::testing::TestWithParam<sprite_case> {};
TEST_P(badge_sprite_test, draws_every_pixel_on_the_page) { expect_sprite(GetParam(), false); }
INSTANTIATE_TEST_SUITE_P(cases, badge_sprite_test, ::testing::ValuesIn(badge_cases),
                         [](const auto& param_info) { return param_info.param.name; });

class logo_sprite_test : public ::testing::TestWithParam<sprite_case> {};
TEST_P(logo_sprite_test, draws_opaque_pixels_on_the_page) { expect_sprite(GetParam(), true); }
INSTANTIATE_TEST_SUITE_P(cases, logo_sprite_test, ::testing::ValuesIn(logo_cases),
                         [](const auto& param_info) { return param_info.param.name; });

// The byte values that decide: 255 is see-through in the logo only, 0 is drawn by both.
TEST(sprites, only_the_logo_skips_index_255) {
  std::vector<uint8_t> logo(logo_width * logo_height, 255);
  std::vector<uint8_t> badge(badge_width * badge_height, 255);
  logo[0] = 0;
  badge[1] = 0;
  pictures.logo_sprite = logo.data();
  pictures.badge_sprite = badge.data();
  guarded_page page(background);
  draw_logo_sprite(0, 0, page.page());
  EXPECT_EQ(page.at(0, 0), 0);
  EXPECT_EQ(page.at(1, 0), background);
  draw_badge_sprite(0, 100, page.page());
  EXPECT_EQ(page.at(0, 100), 255);
  EXPECT_EQ(page.at(1, 100), 0);
}

}  // namespace

}  // namespace zelto
