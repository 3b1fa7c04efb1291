// fuzz_raster.cpp: any bytes as a run of triangles and sprites, each drawn by the show's fillers
// into a page of exactly 64000 bytes (the address sanitizer stops any write beside it). Triangles
// whose corners lie near the page are drawn the plain way as well, pixel by pixel, and must match.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "display/page.h"
#include "raster/flat_triangle.h"
#include "raster/gouraud_triangle.h"
#include "raster/sprites.h"
#include "raster/textured_triangle.h"
#include "tests/raster/reference_fillers.h"

namespace zelto {

namespace {

// The plain fill walks unclipped spans pixel by pixel: only near the page is it quick enough.
constexpr int32_t near_left = -400, near_right = 719, near_top = -300, near_bottom = 499;

enum class shape : uint8_t { flat, gouraud, textured, logo, badge };

struct test_pictures {
  std::vector<uint8_t> texture = std::vector<uint8_t>(256 * 256);
  std::vector<uint8_t> logo = std::vector<uint8_t>(logo_width * logo_height);
  std::vector<uint8_t> badge = std::vector<uint8_t>(badge_width * badge_height);
  test_pictures() {
    for (size_t i = 0; i < texture.size(); ++i) texture[i] = static_cast<uint8_t>(i * 37 >> 3);
    for (size_t i = 0; i < logo.size(); ++i) logo[i] = static_cast<uint8_t>(i % 7 == 0 ? 255 : i);
    for (size_t i = 0; i < badge.size(); ++i) badge[i] = static_cast<uint8_t>(i * 5);
    pictures.texture_map = texture.data();
    pictures.logo_sprite = logo.data();
    pictures.badge_sprite = badge.data();
  }
};

bool near_page(const ref_triangle& t) {
  return std::all_of(t.begin(), t.end(), [](const ref_vertex& v) {
    return v.x >= near_left && v.x <= near_right && v.y >= near_top && v.y <= near_bottom;
  });
}

void require(bool condition) {
  if (!condition) __builtin_trap();
}

int16_t s16(int32_t value) { return static_cast<int16_t>(value); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const test_pictures drawn_from;
  FuzzedDataProvider input(data, size);
  std::vector<uint8_t> page(page_size);
  std::vector<uint8_t> plain(page_size);
  while (input.remaining_bytes() > 0) {
    const auto kind = static_cast<shape>(input.ConsumeIntegralInRange<int>(0, 4));
    ref_triangle t;
    for (ref_vertex& v : t) {
      v.x = input.ConsumeIntegral<int16_t>();
      v.y = input.ConsumeIntegral<int16_t>();
      v.a = {input.ConsumeIntegral<int16_t>(), input.ConsumeIntegral<int16_t>()};
    }
    const auto colour = input.ConsumeIntegral<uint8_t>();
    std::fill(page.begin(), page.end(), 0);
    std::fill(plain.begin(), plain.end(), 0);
    switch (kind) {
      case shape::flat:
        draw_flat_triangle(s16(t[0].x), s16(t[0].y), s16(t[1].x), s16(t[1].y), s16(t[2].x), s16(t[2].y),
                           colour, page.data());
        if (near_page(t)) {
          reference_flat(t, colour, plain.data());
          require(page == plain);
        }
        break;
      case shape::gouraud: {
        // The filler is given colours as bytes.
        for (ref_vertex& v : t) v.a = {static_cast<uint8_t>(v.a[0]), 0};
        draw_gouraud_triangle(s16(t[0].x), s16(t[0].y), static_cast<uint8_t>(t[0].a[0]), s16(t[1].x),
                              s16(t[1].y), static_cast<uint8_t>(t[1].a[0]), s16(t[2].x), s16(t[2].y),
                              static_cast<uint8_t>(t[2].a[0]), page.data());
        if (near_page(t)) {
          reference_gouraud(t, plain.data());
          require(page == plain);
        }
        break;
      }
      case shape::textured:
        draw_textured_triangle(s16(t[0].x), s16(t[0].y), s16(t[0].a[0]), s16(t[0].a[1]), s16(t[1].x),
                               s16(t[1].y), s16(t[1].a[0]), s16(t[1].a[1]), s16(t[2].x), s16(t[2].y),
                               s16(t[2].a[0]), s16(t[2].a[1]), page.data());
        if (near_page(t)) {
          reference_textured(t, drawn_from.texture.data(), plain.data());
          require(page == plain);
        }
        break;
      case shape::logo:
        draw_logo_sprite(s16(t[0].x), s16(t[0].y), page.data());
        break;
      case shape::badge:
        draw_badge_sprite(s16(t[0].x), s16(t[0].y), page.data());
        break;
    }
  }
  return 0;
}

}  // namespace zelto
