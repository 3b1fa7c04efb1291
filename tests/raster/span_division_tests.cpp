// span_division_tests.cpp: the reciprocal division of the span fills gives the quotient of a true division for
// every numerator and span length the fills can meet.
#include <gtest/gtest.h>

#include "raster/span_division.h"

namespace zelto {

namespace {

TEST(span_division, equals_truncating_division_on_every_length_of_the_page) {
  for (int32_t n = 1; n <= page_width; ++n) {
    for (int32_t a = -65536; a <= 65536; ++a) {
      if (divide_by_length(a, n) != a / n) FAIL() << a << " / " << n << " gives " << divide_by_length(a, n);
    }
  }
}

TEST(span_division, longer_spans_divide) {
  for (int32_t n : {321, 1000, 32767, 65536}) {
    for (int32_t a : {-65536, -32768, -321, -1, 0, 1, 320, 32767, 65536})
      EXPECT_EQ(divide_by_length(a, n), a / n);
  }
}

}  // namespace

}  // namespace zelto
