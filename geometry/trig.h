// trig.h: sines and cosines of whole degrees, scaled by 1024, made at compile time from a quarter-wave
// table.
#pragma once

#include <array>
#include <cstdint>

namespace zelto {

// floor(1024 sin d) for d = 0..90 degrees, in exact arithmetic.
inline constexpr int16_t quarter_sine[91] = {
    0,    17,   35,   53,   71,   89,   107,  124,  142,  160,  177,  195, 212, 230, 247,  265,
    282,  299,  316,  333,  350,  366,  383,  400,  416,  432,  448,  464, 480, 496, 512,  527,
    542,  557,  572,  587,  601,  616,  630,  644,  658,  671,  685,  698, 711, 724, 736,  748,
    760,  772,  784,  795,  806,  817,  828,  838,  848,  858,  868,  877, 886, 895, 904,  912,
    920,  928,  935,  942,  949,  955,  962,  968,  973,  979,  984,  989, 993, 997, 1001, 1005,
    1008, 1011, 1014, 1016, 1018, 1020, 1021, 1022, 1023, 1023, 1024,
};

// The full table of 1024 sin d (cosine: false) or 1024 cos d (cosine: true) for d = 0..359, by the
// symmetries of the four quadrants.
constexpr std::array<int16_t, 360> make_trig_table(bool cosine) {
  std::array<int16_t, 360> table{};
  const auto q = [](int d) { return quarter_sine[d]; };
  const auto neg = [](int16_t v) { return static_cast<int16_t>(-v); };
  for (int d = 0; d < 360; ++d) {
    const int e = cosine ? (d + 90) % 360 : d;  // cos d = sin(d + 90)
    if (e < 90)
      table[d] = q(e);
    else if (e < 180)
      table[d] = q(180 - e);
    else if (e < 270)
      table[d] = neg(q(e - 180));
    else
      table[d] = neg(q(360 - e));
  }
  return table;
}

// 1024 sin d for d = 0..359.
inline constexpr std::array<int16_t, 360> sin_table = make_trig_table(false);
// 1024 cos d for d = 0..359.
inline constexpr std::array<int16_t, 360> cos_table = make_trig_table(true);

}  // namespace zelto
