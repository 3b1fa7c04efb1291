// reference_fillers.h: the three triangle fillers written the plain way, as an oracle for the random-triangle
// tests: every row of every edge walked one step at a time, every span filled one pixel at a time, nothing
// clipped. A pixel that the plain algorithm puts left or right of the page is counted instead of written.
#pragma once

#include <array>
#include <cstdint>

namespace zelto {

// A vertex with its attached values: a colour in a[0], or u and v in a[0] and a[1].
struct ref_vertex {
  int32_t x;
  int32_t y;
  std::array<int32_t, 2> a;
};

using ref_triangle = std::array<ref_vertex, 3>;

// Each returns the number of pixels that fell outside the page's columns.
int64_t reference_flat(const ref_triangle& t, uint8_t colour, uint8_t* page);
int64_t reference_gouraud(const ref_triangle& t, uint8_t* page);
int64_t reference_textured(const ref_triangle& t, const uint8_t* texture, uint8_t* page);

}  // namespace zelto
