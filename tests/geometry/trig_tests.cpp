// trig_tests.cpp: the quarter-wave table against exact values, and the full tables' key values
// and symmetries.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/trig.h"

namespace zelto {

namespace {

// floor(1024 sin d) is exact where 1024 sin d is an integer (0, 30 and 90 degrees) and, elsewhere,
// at least 1e-6 away from one, far more than long double's error: floor of the computed value is
// the exact floor.
TEST(quarter_sine, is_the_floor_of_the_exact_sine) {
  for (int d = 0; d <= 90; ++d) {
    const long double v =
        1024.0L * std::sin(static_cast<long double>(d) * std::numbers::pi_v<long double> / 180);
    const long double nearest = std::round(v);
    if (d == 0 || d == 30 || d == 90) {
      EXPECT_EQ(quarter_sine[d], static_cast<int>(nearest)) << d;
    } else {
      ASSERT_GT(std::fabs(v - nearest), 1e-6L) << d;
      EXPECT_EQ(quarter_sine[d], static_cast<int>(std::floor(v))) << d;
    }
  }
}

TEST(quarter_sine, sample_entries) {
  const int cases[][2] = {{0, 0}, {1, 17}, {2, 35}, {30, 512}, {45, 724}, {60, 886}, {89, 1023}, {90, 1024}};
  for (const auto& c : cases) EXPECT_EQ(quarter_sine[c[0]], c[1]) << c[0];
}

TEST(trig, key_values) {
  const int cases[][3] = {{0, 0, 1024},   {90, 1024, 0},    {180, 0, -1024},   {270, -1024, 0},
                          {30, 512, 886}, {150, 512, -886}, {210, -512, -886}, {330, -512, 886}};
  for (const auto& c : cases) {
    EXPECT_EQ(sin_table[c[0]], c[1]) << c[0];
    EXPECT_EQ(cos_table[c[0]], c[2]) << c[0];
  }
}

TEST(trig, symmetries) {
  for (int d = 0; d < 360; ++d) {
    EXPECT_EQ(cos_table[d], sin_table[(d + 90) % 360]) << d;
    EXPECT_EQ(sin_table[(360 - d) % 360], -sin_table[d]) << d;
    EXPECT_EQ(cos_table[(360 - d) % 360], cos_table[d]) << d;
    EXPECT_EQ(sin_table[(180 - d + 360) % 360], sin_table[d]) << d;
  }
}

}  // namespace

}  // namespace zelto
