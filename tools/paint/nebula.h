// Gas clouds for skies and backdrops: domain-warped fractal noise.
#pragma once

#include <cstdint>

// Cloud density at (x, y), roughly 0..1, with wisps folded in by warping the noise with itself.
float nebula_density(float x, float y, std::uint32_t seed);

// A star field: the brightness (0..1) that stars put at pixel (x, y) of a picture, one candidate star per
// cell of `cell` pixels, each present with `chance`.
float star_light(int x, int y, int cell, float chance, std::uint32_t seed);
