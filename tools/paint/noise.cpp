// Gradient noise over an integer lattice with quintic fades (the "improved" scheme), its gradients picked by
// an integer hash of the lattice point and the seed.
#include "noise.h"

#include <cmath>

namespace {

float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * t; }

float grad2(std::uint32_t h, float x, float y) {
  switch (h & 7u) {
    case 0:
      return x + y;
    case 1:
      return x - y;
    case 2:
      return -x + y;
    case 3:
      return -x - y;
    case 4:
      return x;
    case 5:
      return -x;
    case 6:
      return y;
    default:
      return -y;
  }
}

// Multiply-xorshift mixing of the point and the seed: every input bit reaches every output bit.
std::uint32_t hash_ints(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  std::uint32_t h = seed * 0x9E3779B9u;
  h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6Bu;
  h = (h ^ (h >> 15)) * 0x2C1B3C6Du;
  h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
  h = (h ^ (h >> 13)) * 0x297A2D39u;
  h = (h ^ (h >> 16)) * 0x7FEB352Du;
  return h ^ (h >> 15);
}

std::int32_t cell(float v) { return static_cast<std::int32_t>(std::floor(v)); }

}  // namespace

float hash01(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  return static_cast<float>(hash_ints(x, y, seed) >> 8) / 16777216.0f;
}

float noise2(float x, float y, std::uint32_t seed) {
  const std::int32_t ix = cell(x), iy = cell(y);
  const float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
  const float u = fade(fx), v = fade(fy);
  const float a = grad2(hash_ints(ix, iy, seed), fx, fy);
  const float b = grad2(hash_ints(ix + 1, iy, seed), fx - 1.0f, fy);
  const float c = grad2(hash_ints(ix, iy + 1, seed), fx, fy - 1.0f);
  const float d = grad2(hash_ints(ix + 1, iy + 1, seed), fx - 1.0f, fy - 1.0f);
  return lerp(lerp(a, b, u), lerp(c, d, u), v);
}

float fbm2(float x, float y, int octaves, std::uint32_t seed, float gain) {
  float sum = 0.0f, amplitude = 1.0f;
  for (int o = 0; o < octaves; ++o) {
    sum += amplitude * noise2(x, y, seed + static_cast<std::uint32_t>(o));
    x *= 2.0f;
    y *= 2.0f;
    amplitude *= gain;
  }
  return sum;
}
