// Deterministic lattice noise: an integer hash, gradient noise in two and three dimensions and fractal sums.
#pragma once

#include <cstdint>

std::uint32_t hash_ints(std::int32_t x, std::int32_t y, std::int32_t z, std::uint32_t seed);
// A hash mapped to 0..1.
float hash01(std::int32_t x, std::int32_t y, std::uint32_t seed);

// Gradient noise, roughly -1..1, smooth, zero on the lattice points.
float noise2(float x, float y, std::uint32_t seed);
float noise3(float x, float y, float z, std::uint32_t seed);

// Fractal sums: `octaves` layers of noise, each twice the frequency and `gain` times the amplitude of the
// last.
float fbm2(float x, float y, int octaves, std::uint32_t seed, float gain = 0.5f);
float fbm3(float x, float y, float z, int octaves, std::uint32_t seed, float gain = 0.5f);
