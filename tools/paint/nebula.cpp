// Domain warping (noise looked up at positions moved by other noise) gives the folded look of gas clouds.
#include "nebula.h"

#include <algorithm>
#include <cmath>

#include "noise.h"

float nebula_density(float x, float y, std::uint32_t seed) {
  const float qx = fbm2(x, y, 4, seed), qy = fbm2(x + 5.2f, y + 1.3f, 4, seed + 10);
  const float d = fbm2(x + 1.4f * qx, y + 1.4f * qy, 7, seed + 40, 0.55f);
  return std::clamp(0.5f + 0.75f * d, 0.0f, 1.0f);
}

float star_light(int x, int y, int cell, float chance, std::uint32_t seed) {
  float light = 0.0f;
  const int cx = x / cell, cy = y / cell;
  // A star may sit near its cell's border, so the neighbouring cells are asked too.
  for (int j = cy - 1; j <= cy + 1; ++j)
    for (int i = cx - 1; i <= cx + 1; ++i) {
      if (hash01(i, j, seed) >= chance) continue;
      const float sx = (static_cast<float>(i) + hash01(i, j, seed + 1)) * static_cast<float>(cell);
      const float sy = (static_cast<float>(j) + hash01(i, j, seed + 2)) * static_cast<float>(cell);
      const float size = 0.35f + 0.5f * hash01(i, j, seed + 3);
      const float bright = std::pow(hash01(i, j, seed + 4), 2.0f);
      const float dx = static_cast<float>(x) + 0.5f - sx, dy = static_cast<float>(y) + 0.5f - sy;
      light += (0.25f + 0.75f * bright) * std::exp(-(dx * dx + dy * dy) / (size * size));
    }
  return light;
}
