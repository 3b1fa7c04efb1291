// Deterministic lattice noise: a hashed integer lattice, gradient noise over it and fractal sums of it.
#pragma once

#include <cstdint>

// A hash of a lattice point mapped to 0..1.
float hash01(std::int32_t x, std::int32_t y, std::uint32_t seed);

// Gradient noise, roughly -1..1, smooth, zero on the lattice points.
float noise2(float x, float y, std::uint32_t seed);

// A fractal sum: `octaves` layers of noise, each twice the frequency and `gain` times the amplitude of the
// last.
float fbm2(float x, float y, int octaves, std::uint32_t seed, float gain = 0.5f);
