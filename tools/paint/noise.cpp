// Gradient noise over an integer lattice with quintic fades (the "improved" scheme), seeded by a hash.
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

float grad3(std::uint32_t h, float x, float y, float z) {
  switch (h % 12u) {
    case 0:
      return x + y;
    case 1:
      return -x + y;
    case 2:
      return x - y;
    case 3:
      return -x - y;
    case 4:
      return x + z;
    case 5:
      return -x + z;
    case 6:
      return x - z;
    case 7:
      return -x - z;
    case 8:
      return y + z;
    case 9:
      return -y + z;
    case 10:
      return y - z;
    default:
      return -y - z;
  }
}

std::int32_t cell(float v) { return static_cast<std::int32_t>(std::floor(v)); }

}  // namespace

std::uint32_t hash_ints(std::int32_t x, std::int32_t y, std::int32_t z, std::uint32_t seed) {
  std::uint32_t h = seed * 0x9E3779B9u;
  h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6Bu;
  h = (h ^ (h >> 15)) * 0x2C1B3C6Du;
  h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
  h = (h ^ (h >> 13)) * 0x297A2D39u;
  h ^= static_cast<std::uint32_t>(z) * 0x27D4EB2Fu;
  h = (h ^ (h >> 16)) * 0x7FEB352Du;
  return h ^ (h >> 15);
}

float hash01(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  return static_cast<float>(hash_ints(x, y, 0, seed) >> 8) / 16777216.0f;
}

float noise2(float x, float y, std::uint32_t seed) {
  const std::int32_t ix = cell(x), iy = cell(y);
  const float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
  const float u = fade(fx), v = fade(fy);
  const float a = grad2(hash_ints(ix, iy, 0, seed), fx, fy);
  const float b = grad2(hash_ints(ix + 1, iy, 0, seed), fx - 1.0f, fy);
  const float c = grad2(hash_ints(ix, iy + 1, 0, seed), fx, fy - 1.0f);
  const float d = grad2(hash_ints(ix + 1, iy + 1, 0, seed), fx - 1.0f, fy - 1.0f);
  return lerp(lerp(a, b, u), lerp(c, d, u), v);
}

float noise3(float x, float y, float z, std::uint32_t seed) {
  const std::int32_t ix = cell(x), iy = cell(y), iz = cell(z);
  const float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy),
              fz = z - static_cast<float>(iz);
  const float u = fade(fx), v = fade(fy), w = fade(fz);
  float layer[2];
  for (int k = 0; k < 2; ++k) {
    const float gz = fz - static_cast<float>(k);
    const float a = grad3(hash_ints(ix, iy, iz + k, seed), fx, fy, gz);
    const float b = grad3(hash_ints(ix + 1, iy, iz + k, seed), fx - 1.0f, fy, gz);
    const float c = grad3(hash_ints(ix, iy + 1, iz + k, seed), fx, fy - 1.0f, gz);
    const float d = grad3(hash_ints(ix + 1, iy + 1, iz + k, seed), fx - 1.0f, fy - 1.0f, gz);
    layer[k] = lerp(lerp(a, b, u), lerp(c, d, u), v);
  }
  return lerp(layer[0], layer[1], w);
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

float fbm3(float x, float y, float z, int octaves, std::uint32_t seed, float gain) {
  float sum = 0.0f, amplitude = 1.0f;
  for (int o = 0; o < octaves; ++o) {
    sum += amplitude * noise3(x, y, z, seed + static_cast<std::uint32_t>(o));
    x *= 2.0f;
    y *= 2.0f;
    z *= 2.0f;
    amplitude *= gain;
  }
  return sum;
}
