// Sphere maps: texel (u, v) is what a mirror ball's point reflects toward the viewer, where the show's turned
// normal is ((u - 128) / 128, (v - 128) / 128, z). Those normals have y growing up the screen, so row 0 is
// what the object shows at its bottom. Outside the disc the rim's colour continues, so that no sampling near
// the edge (or across the wrap at 256) meets a seam.
#include "sphere_maps.h"

#include <cmath>
#include <functional>

#include "noise.h"
#include "scene_palettes.h"
#include "vec3.h"

namespace {

constexpr int map_side = 256;  // texels per side of a texture

// Renders the ball with 2 x 2 samples per texel; `environment` takes a reflected direction (y up, +z toward
// the viewer) and the ball darkens toward its rim.
rgb_picture render_sphere_map(const std::function<rgb(vec3)> &environment) {
  rgb_picture out(map_side, map_side);
  for (int v = 0; v < map_side; ++v)
    for (int u = 0; u < map_side; ++u) {
      rgb sum;
      for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
          float nx = (static_cast<float>(u) + 0.25f + 0.5f * static_cast<float>(i) - 128.0f) / 128.0f;
          float ny = (static_cast<float>(v) + 0.25f + 0.5f * static_cast<float>(j) - 128.0f) / 128.0f;
          const float r = std::sqrt(nx * nx + ny * ny);
          if (r > 0.995f) {
            nx *= 0.995f / r;
            ny *= 0.995f / r;
          }
          const float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
          const vec3 normal{nx, ny, nz};
          const vec3 reflected = reflect({0.0f, 0.0f, -1.0f}, normal);
          const float rim = std::min(r, 1.0f);
          sum += environment(reflected) * (1.0f - 0.55f * std::pow(rim, 6.0f));
        }
      out.at(u, v) = sum * 0.25f;
    }
  return out;
}

// The horizon: sky and ground blend over this far either side of it in the reflected direction's height,
// about six rows of the map each way where the ball shows the horizon most squeezed (its middle), and a
// glow a little wider lies along it. A hard edge there would show as saw teeth along every triangle that
// straddles it, since the show interpolates texture coordinates linearly across a face.
constexpr float horizon_blend = 0.09f;
constexpr float glow_width = 0.12f;

float across_horizon(float e) { return smoothstep(-horizon_blend, horizon_blend, e); }

float horizon_glow(float e) { return std::exp(-(e * e) / (glow_width * glow_width)); }

rgb chrome_world(vec3 d) {
  const vec3 sun = normalised({-0.55f, 0.6f, 0.6f});
  const float up = std::max(d.y, 0.0f), down = std::max(-d.y, 0.0f);
  rgb sky = mix(rgb{0.75f, 0.88f, 1.0f}, rgb{0.12f, 0.3f, 0.78f}, std::pow(up, 0.6f));
  const float cloud =
      smoothstep(0.1f, 0.6f, fbm2(d.x / (up + 0.3f) * 2.0f, d.z / (up + 0.3f) * 2.0f, 5, 500u));
  sky = mix(sky, rgb{0.92f, 0.95f, 1.0f}, cloud * 0.5f * smoothstep(0.0f, 0.3f, up));
  rgb ground = mix(rgb{0.95f, 0.62f, 0.32f}, rgb{0.22f, 0.1f, 0.05f}, 1.0f - std::exp(-3.0f * down));
  ground = ground * (0.85f + 0.3f * noise2(d.x / (down + 0.05f) * 3.0f, d.z / (down + 0.05f) * 3.0f, 510u));
  rgb c = mix(ground, sky, across_horizon(d.y));
  c = mix(c, rgb{1.0f, 1.0f, 0.95f}, 0.85f * horizon_glow(d.y));
  const float towards = std::max(0.0f, dot(d, sun));
  c += rgb{1.0f, 0.95f, 0.85f} * (std::pow(towards, 300.0f) * 2.0f + std::pow(towards, 20.0f) * 0.35f);
  return c;
}

// Gold: a studio with a pale sky, a polished floor of low-contrast checks and two lights, as brightness
// spread over a gold ramp. The checks stay close in brightness, so that magnified they do not flicker.
rgb gold_world(vec3 d) {
  static const rgb gold[] = {{0.05f, 0.02f, 0.0f},
                             {0.36f, 0.17f, 0.02f},
                             {0.75f, 0.5f, 0.1f},
                             {1.0f, 0.8f, 0.36f},
                             {1.0f, 0.98f, 0.86f}};
  const float up = std::max(d.y, 0.0f), down = std::max(-d.y, 0.0f);
  const float sky =
      0.62f - 0.25f * up + 0.1f * fbm2(d.x / (up + 0.4f) * 1.5f, d.z / (up + 0.4f) * 1.5f, 4, 520u);
  const float fx = d.x / (down + 0.02f), fz = d.z / (down + 0.02f);
  const bool light_tile =
      (static_cast<int>(std::floor(fx * 1.5f)) + static_cast<int>(std::floor(fz * 1.5f))) % 2 != 0;
  const float floor = mix(light_tile ? 0.26f : 0.19f, 0.3f, std::exp(-down * 3.0f));
  float light = mix(floor, sky, across_horizon(d.y)) + 0.4f * horizon_glow(d.y);
  const vec3 key = normalised({-0.6f, 0.55f, 0.58f}), fill = normalised({0.9f, 0.15f, -0.1f});
  light +=
      0.9f * smoothstep(0.975f, 0.99f, dot(d, key)) + 0.25f * std::pow(std::max(0.0f, dot(d, key)), 16.0f);
  light += 0.35f * smoothstep(0.85f, 0.97f, dot(d, fill));
  return gradient(gold, light * 0.85f);
}

}  // namespace

painted_picture paint_chrome_map() {
  const rgb_picture map = render_sphere_map(chrome_world);
  return quantise(map, steel_ramp_base(), around_shade_ramp(), 0.8f);
}

painted_picture paint_gold_map() {
  return quantise(render_sphere_map(gold_world), dac_palette{}, {{0}, entry_range(1, 191)}, 0.8f);
}
