// A height map of ridged fractal noise, marched front to back per screen column with a row buffer that
// keeps the highest row drawn so far (hidden ground is never drawn); the nebula fills what stays open.
#include "night_landscape.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "nebula.h"
#include "noise.h"
#include "vec3.h"

namespace {

constexpr int map_size = 512;  // height map cells per side; the map repeats

// Ridged noise: sharp crests where the noise crosses zero, each octave weighted by the one above it.
float ridges(float x, float z) {
  float sum = 0.0f, amplitude = 1.0f, weight = 1.0f;
  for (int o = 0; o < 5; ++o) {
    float r = 1.0f - std::abs(noise2(x, z, 300u + static_cast<std::uint32_t>(o)));
    r = r * r * weight;
    weight = std::clamp(r * 1.6f, 0.0f, 1.0f);
    sum += r * amplitude;
    x *= 2.03f;
    z *= 2.03f;
    amplitude *= 0.5f;
  }
  return sum;
}

struct height_map {
  std::vector<float> cells = std::vector<float>(map_size * map_size);

  height_map() {
    for (int z = 0; z < map_size; ++z)
      for (int x = 0; x < map_size; ++x) {
        const float fx = static_cast<float>(x) / 170.0f, fz = static_cast<float>(z) / 170.0f;
        cells[static_cast<std::size_t>(z * map_size + x)] =
            std::max(0.0f, ridges(fx, fz) * 40.0f - 24.0f) * 1.4f;
      }
  }

  float cell(int x, int z) const {
    return cells[static_cast<std::size_t>((z & (map_size - 1)) * map_size + (x & (map_size - 1)))];
  }

  float at(float x, float z) const {
    const int ix = static_cast<int>(std::floor(x)), iz = static_cast<int>(std::floor(z));
    const float fx = x - static_cast<float>(ix), fz = z - static_cast<float>(iz);
    const float a = cell(ix, iz) + (cell(ix + 1, iz) - cell(ix, iz)) * fx;
    const float b = cell(ix, iz + 1) + (cell(ix + 1, iz + 1) - cell(ix, iz + 1)) * fx;
    return a + (b - a) * fz;
  }
};

rgb sky_at(int x, int y, int width, int height) {
  const float fx = static_cast<float>(x) / static_cast<float>(width);
  const float fy = static_cast<float>(y) / static_cast<float>(height);
  const float d = nebula_density(fx * 1.8f + 2.0f, fy * 1.1f + 4.0f, 92u);
  // Night blue at the top, a rose glow low behind the mountains; the gas is violet, cyan at its densest.
  rgb c = mix(rgb{0.01f, 0.01f, 0.05f}, rgb{0.06f, 0.03f, 0.16f}, smoothstep(0.0f, 0.5f, fy));
  c += rgb{0.60f, 0.22f, 0.50f} * std::pow(smoothstep(0.3f, 0.62f, fy), 2.5f);
  const float gas = smoothstep(0.2f, 0.85f, d);
  c += rgb{0.34f, 0.08f, 0.40f} * (gas * gas);
  c += rgb{0.10f, 0.38f, 0.60f} * std::pow(smoothstep(0.55f, 1.0f, d), 2.0f);
  c += rgb{0.8f, 0.85f, 1.0f} * (star_light(x, y, 10, 0.3f, 91u) * (1.0f - 0.7f * gas));
  return c;
}

// Rim light: the glow low in the sky behind the range catches the edge of every ridge that stands against
// the sky or against land much further away, fading over a few rows below the crest.
void add_rim_light(rgb_picture &out, const mask_grid &depth) {
  for (int x = 0; x < out.width; ++x)
    for (int y = 1; y < out.height; ++y) {
      const float z = depth.at(x, y), behind = depth.at(x, y - 1);
      if (z <= 0.0f || (behind > 0.0f && behind < z * 1.3f)) continue;
      const float strength = (behind > 0.0f ? 0.8f : 1.6f) * std::exp(-z / 500.0f);
      const rgb glow = out.at(x, y - 1) * 1.4f + rgb{0.3f, 0.22f, 0.45f};
      for (int k = 0; k < 4 && y + k < out.height && depth.at(x, y + k) > 0.0f; ++k)
        out.at(x, y + k) += glow * (strength * std::exp(-static_cast<float>(k) / 1.2f));
    }
}

}  // namespace

rgb_picture render_night_landscape(int width, int height) {
  const height_map map;
  rgb_picture out(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) out.at(x, y) = sky_at(x, y, width, height);

  const float scale = static_cast<float>(height) / 200.0f;
  const float horizon = 122.0f * scale, focal = 220.0f * scale;
  const vec3 eye{260.0f, 40.0f, 40.0f};
  const vec3 light = normalised({0.75f, 0.5f, 0.45f});
  const rgb haze{0.20f, 0.10f, 0.26f};
  constexpr float water_level = 7.0f;
  mask_grid water(width, height);  // how far away the lake is where it shows, 0 elsewhere
  mask_grid depth(width, height);  // how far away the land is where it shows, 0 elsewhere
  for (int x = 0; x < width; ++x) {
    const float dx = (static_cast<float>(x) - static_cast<float>(width) * 0.5f) / focal;
    float lowest = static_cast<float>(height);  // the highest row still open in this column, from below
    for (float z = 2.0f; z < 700.0f; z += 0.25f + z * 0.006f) {
      const float wx = eye.x + dx * z, wz = eye.z + z;
      // A valley with a lake in front, the range rising behind it.
      const float ground_h = map.at(wx, wz) * (0.2f + 0.7f * smoothstep(10.0f, 220.0f, z)) -
                             40.0f * (1.0f - smoothstep(170.0f, 300.0f, z));
      const float h = std::max(ground_h, water_level);
      const float row = horizon + (eye.y - h) * focal / z;
      if (row >= lowest) continue;
      const vec3 normal = normalised({map.at(wx - 1.0f, wz) - map.at(wx + 1.0f, wz), 1.2f,
                                      map.at(wx, wz - 1.0f) - map.at(wx, wz + 1.0f)});
      const float lit = std::max(0.0f, dot(normal, light));
      const float snow = smoothstep(0.55f, 0.75f, normal.y) * smoothstep(26.0f, 42.0f, h);
      rgb ground = mix(rgb{0.1f, 0.08f, 0.19f}, rgb{0.44f, 0.39f, 0.72f}, lit);
      ground = mix(ground, rgb{0.55f, 0.75f, 1.0f} * (0.25f + 0.85f * lit), snow);
      const rgb c = mix(ground, haze, 1.0f - std::exp(-z / 300.0f));
      for (int r = std::max(0, static_cast<int>(std::ceil(row))); r < static_cast<int>(lowest); ++r) {
        out.at(x, r) = c;
        water.at(x, r) = ground_h < water_level ? z : 0.0f;
        depth.at(x, r) = ground_h < water_level ? 0.0f : z;
      }
      lowest = std::max(0.0f, std::ceil(row));
    }
  }
  add_rim_light(out, depth);
  // The lake mirrors the view about its far shore, darkened, with a slight ripple. The shore line is
  // smoothed across columns so that the mirror image does not break into streaks.
  std::vector<int> shore(static_cast<std::size_t>(width), -1);
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height && shore[static_cast<std::size_t>(x)] < 0; ++y)
      if (water.at(x, y) > 0.0f) shore[static_cast<std::size_t>(x)] = y;
  for (int x = 0; x < width; ++x) {
    int sum = 0, count = 0;
    for (int i = std::max(0, x - 12); i <= std::min(width - 1, x + 12); ++i)
      if (shore[static_cast<std::size_t>(i)] >= 0) {
        sum += shore[static_cast<std::size_t>(i)];
        ++count;
      }
    for (int y = 0; y < height; ++y) {
      const float z = water.at(x, y);
      if (z <= 0.0f) continue;
      const int ripple = static_cast<int>(
          std::lround(2.0f * noise2(static_cast<float>(x) * 0.05f, static_cast<float>(y) * 0.7f, 95u)));
      const int mx = std::clamp(x + ripple, 0, width - 1);
      const int my = std::clamp(2 * (sum / count) - y, 0, height - 1);
      // Darker and bluer than what it mirrors, in bands of ripples that catch the glow now and then.
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      const float swell = noise2(fx * 0.012f, fy * 0.8f, 96u);
      const float glint = smoothstep(0.35f, 0.7f, noise2(fx * 0.04f, fy * 1.3f, 97u)) * 0.35f;
      const rgb mirrored = out.at(mx, my) * rgb{0.85f, 0.88f, 1.0f} * (0.9f + 0.25f * swell);
      out.at(x, y) =
          mix(mirrored + rgb{0.45f, 0.3f, 0.7f} * glint * mirrored.b * 2.0f + rgb{0.03f, 0.03f, 0.07f},
              haze * 0.5f, 1.0f - std::exp(-z / 420.0f));
    }
  }
  // The waterline: a thin lit edge where the far shore meets the lake.
  for (int x = 0; x < width; ++x)
    for (int y = 1; y < height; ++y)
      if (water.at(x, y) > 0.0f && water.at(x, y - 1) <= 0.0f)
        out.at(x, y) = mix(out.at(x, y), rgb{0.55f, 0.5f, 0.85f}, 0.55f);
  return out;
}
