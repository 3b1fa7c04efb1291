// The picture at the video's size: 4:3 shape, repeated pixels, black bars, colours through the DAC.
#include <gtest/gtest.h>

#include <vector>

#include "tools/capture/picture_scaler.h"

namespace {

// A page whose every pixel has its own colour index pattern, and a DAC where entry i is (i, 63 - i, i / 2)
// in 6-bit values with junk in the two high bits, which the DAC ignores.
struct scaled_picture {
  std::vector<uint8_t> screen = std::vector<uint8_t>(64000);
  std::vector<uint8_t> dac = std::vector<uint8_t>(768);
  scaled_picture() {
    for (int i = 0; i < 64000; ++i)
      screen[static_cast<size_t>(i)] = static_cast<uint8_t>((i % 320) ^ (i / 320 * 7));
    for (int i = 0; i < 256; ++i) {
      dac[static_cast<size_t>(i) * 3] = static_cast<uint8_t>((i & 63) | 0xC0);
      dac[static_cast<size_t>(i) * 3 + 1] = static_cast<uint8_t>(63 - (i & 63));
      dac[static_cast<size_t>(i) * 3 + 2] = static_cast<uint8_t>((i & 63) / 2);
    }
  }
  // The 8-bit colour of page pixel (x, y): 6 bits widened so that 0 stays 0 and 63 becomes 255.
  std::vector<uint8_t> colour(int x, int y) const {
    const uint8_t* entry = &dac[size_t{screen[static_cast<size_t>(y * 320 + x)]} * 3];
    std::vector<uint8_t> rgb;
    for (int c = 0; c < 3; ++c) {
      const int six = entry[c] & 63;
      rgb.push_back(static_cast<uint8_t>(six << 2 | six >> 4));
    }
    return rgb;
  }
};

std::vector<uint8_t> pixel(const std::vector<uint8_t>& rgb, int width, int x, int y) {
  const auto at = rgb.begin() + (static_cast<ptrdiff_t>(y) * width + x) * 3;
  return {at, at + 3};
}

TEST(picture_scaler, repeats_each_pixel_over_the_whole_four_to_three_frame) {
  const scaled_picture p;
  struct picture_size {
    int width, height;
  };
  for (const picture_size s : {picture_size{320, 240}, picture_size{1440, 1080}, picture_size{960, 720}}) {
    const picture_scaler scaler(s.width, s.height);
    std::vector<uint8_t> rgb(static_cast<size_t>(s.width) * s.height * 3);
    scaler.to_rgb(p.screen.data(), p.dac.data(), rgb.data());
    for (int y = 0; y < s.height; y += 7)
      for (int x = 0; x < s.width; x += 5)
        ASSERT_EQ(pixel(rgb, s.width, x, y), p.colour(x * 320 / s.width, y * 200 / s.height))
            << s.width << "x" << s.height << " at " << x << "," << y;
    // The corners show the page's corners.
    EXPECT_EQ(pixel(rgb, s.width, s.width - 1, s.height - 1), p.colour(319, 199));
  }
}

TEST(picture_scaler, puts_black_bars_beside_or_above_a_picture_that_does_not_fill) {
  scaled_picture p;
  std::fill(p.dac.begin(), p.dac.end(), 63);  // every colour white, so the bars stand out
  struct test_case {
    int width, height;
    int left, top;  // where the 4:3 picture begins
  };
  for (const test_case c : {test_case{1920, 1080, 240, 0}, test_case{640, 600, 0, 60}}) {
    const picture_scaler scaler(c.width, c.height);
    std::vector<uint8_t> rgb(static_cast<size_t>(c.width) * c.height * 3);
    scaler.to_rgb(p.screen.data(), p.dac.data(), rgb.data());
    const std::vector<uint8_t> black{0, 0, 0}, white{255, 255, 255};
    EXPECT_EQ(pixel(rgb, c.width, 0, 0), c.left + c.top > 0 ? black : white);
    EXPECT_EQ(pixel(rgb, c.width, c.left, c.top), white);
    EXPECT_EQ(pixel(rgb, c.width, c.width - 1 - c.left, c.height - 1 - c.top), white);
    if (c.left > 0) {
      EXPECT_EQ(pixel(rgb, c.width, c.left - 1, c.height / 2), black);
      EXPECT_EQ(pixel(rgb, c.width, c.width - c.left, c.height / 2), black);
    } else {
      EXPECT_EQ(pixel(rgb, c.width, c.width / 2, c.top - 1), black);
      EXPECT_EQ(pixel(rgb, c.width, c.width / 2, c.height - c.top), black);
    }
  }
}

}  // namespace
