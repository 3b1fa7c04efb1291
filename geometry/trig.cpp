// trig.cpp: the quarter-wave sine table and the two full tables built from it.
#include "geometry/trig.h"

// One quarter wave of 1024 sin d for d = 0..90; each index the loops below pass to it stays within
// 0..90.
const int16_t quarter_sine[91] = {
    0,    17,   35,   53,   71,   89,   107,  124,  142,  160,  177,  195, 212, 230, 247,  265,
    282,  299,  316,  333,  350,  366,  383,  400,  416,  432,  448,  464, 480, 496, 512,  527,
    542,  557,  572,  587,  601,  616,  630,  644,  658,  671,  685,  698, 711, 724, 736,  748,
    760,  772,  784,  795,  806,  817,  828,  838,  848,  858,  868,  877, 886, 895, 904,  912,
    920,  928,  935,  942,  949,  955,  962,  968,  973,  979,  984,  989, 993, 997, 1001, 1005,
    1008, 1011, 1014, 1016, 1018, 1020, 1021, 1022, 1023, 1023, 1024,
};

// Zero until build_trig_tables runs, so it must be called before either table is read.
int16_t sin_table[360];
int16_t cos_table[360];

// Fills both tables from the quarter wave by quadrant symmetry; for example, d = 120 gives sin =
// q(60) = 886 and cos = -q(30) = -512.
void build_trig_tables() {
  const auto q = [](int d) { return quarter_sine[d]; };
  const auto neg = [](int16_t v) { return static_cast<int16_t>(-v); };
  for (int d = 0; d < 90; ++d) {
    sin_table[d] = q(d);
    cos_table[d] = q(90 - d);
  }
  for (int d = 90; d < 180; ++d) {
    sin_table[d] = q(180 - d);
    cos_table[d] = neg(q(d - 90));
  }
  for (int d = 180; d < 270; ++d) {
    sin_table[d] = neg(q(d - 180));
    cos_table[d] = neg(q(270 - d));
  }
  // Fourth quadrant: sine is negative and cosine is positive; d = 300 gives sin = -q(60) and cos =
  // q(30).
  for (int d = 270; d < 360; ++d) {
    sin_table[d] = neg(q(360 - d));
    cos_table[d] = q(d - 270);
  }
}
