// trig.h: sines and cosines of whole degrees, scaled by 1024, built once from a quarter-wave table.
#pragma once

#include <cstdint>

// floor(1024 sin d) for d = 0..90 degrees, in exact arithmetic.
extern const int16_t quarter_sine[91];
// 1024 sin d for d = 0..359.
extern int16_t sin_table[360];
// 1024 cos d for d = 0..359.
extern int16_t cos_table[360];

// Fills sin_table and cos_table from quarter_sine by the symmetries of the four quadrants.
void build_trig_tables();
