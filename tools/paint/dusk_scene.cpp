// A small Whitted ray tracer: spheres and a ground plane, mirror reflections, soft sphere shadows and a sky
// that is both background and light.
#include "dusk_scene.h"

#include <cmath>
#include <optional>

#include "noise.h"
#include "vec3.h"

namespace {

struct scene_sphere {
  vec3 centre;
  float radius;
  rgb tint;  // what the mirror keeps of each colour
};

// The spheres standing on the ground (y = 0): a large one in the middle, three smaller round it.
const scene_sphere spheres[] = {
    {{-0.3f, 1.5f, 2.0f}, 1.5f, {0.95f, 0.95f, 0.98f}},
    {{2.9f, 0.8f, 0.2f}, 0.8f, {1.0f, 0.8f, 0.5f}},
    {{-3.1f, 0.7f, -0.6f}, 0.7f, {0.85f, 0.92f, 1.0f}},
    {{1.2f, 0.4f, -0.8f}, 0.4f, {1.0f, 0.62f, 0.78f}},
};

// The setting sun: low, ahead and to the right; the direction light comes from.
const vec3 sun = normalised({0.55f, 0.07f, 1.0f});

rgb sky(vec3 d) {
  const float e = d.y;
  static const rgb stops[] = {
      {1.00f, 0.62f, 0.30f},  // horizon
      {0.92f, 0.34f, 0.42f},  // rose
      {0.50f, 0.18f, 0.50f},  // violet
      {0.20f, 0.10f, 0.38f},  // indigo
      {0.04f, 0.03f, 0.14f},  // night
  };
  // The gradient stops short of full night, so that the mirrors' upper halves show the violet seen at the
  // top of the picture rather than a darker sky off it.
  rgb c = gradient(stops, std::pow(std::max(e, 0.0f), 0.6f) * 0.68f);
  // The sun's glow, wide and then tight, and its disc sitting on the horizon.
  const float towards = std::max(0.0f, dot(d, sun));
  c += rgb{1.0f, 0.55f, 0.25f} * (std::pow(towards, 12.0f) * 0.45f);
  c += rgb{1.0f, 0.85f, 0.55f} * (std::pow(towards, 400.0f) * 0.9f);
  c = mix(c, rgb{1.0f, 0.97f, 0.8f}, smoothstep(0.9982f, 0.9988f, towards));
  // Stars: one candidate per cell of a degree in azimuth and elevation, more of them higher up.
  if (e > 0.12f) {
    const float az = std::atan2(d.x, d.z) * 57.29578f * 1.6f,
                el = std::asin(std::min(e, 1.0f)) * 57.29578f * 1.6f;
    const auto cx = static_cast<std::int32_t>(std::floor(az)), cy = static_cast<std::int32_t>(std::floor(el));
    if (hash01(cx, cy, 7) < 0.06f + 0.14f * e) {
      const float sx = 0.25f + 0.5f * hash01(cx, cy, 8), sy = 0.25f + 0.5f * hash01(cx, cy, 9);
      const float fx = az - static_cast<float>(cx) - sx, fy = el - static_cast<float>(cy) - sy;
      const float bright = 0.5f + 1.2f * hash01(cx, cy, 10) * hash01(cx, cy, 11);
      // Stars fade in with height, and out again in the sun's glow.
      const float fade = smoothstep(0.12f, 0.35f, e) * (1.0f - smoothstep(0.9f, 0.985f, towards));
      c += rgb{0.85f, 0.9f, 1.0f} * (bright * fade * std::exp(-(fx * fx + fy * fy) * 30.0f));
    }
  }
  return c;
}

struct ray_hit {
  float t;
  vec3 point;
  vec3 normal;
  int sphere;  // -1 for the ground
};

std::optional<ray_hit> trace(vec3 origin, vec3 d) {
  std::optional<ray_hit> best;
  for (int i = 0; i < static_cast<int>(std::size(spheres)); ++i) {
    const scene_sphere &s = spheres[i];
    const vec3 oc = origin - s.centre;
    const float b = dot(oc, d), c = dot(oc, oc) - s.radius * s.radius;
    const float disc = b * b - c;
    if (disc < 0.0f) continue;
    const float t = -b - std::sqrt(disc);
    if (t > 1e-3f && (!best || t < best->t)) {
      const vec3 p = origin + d * t;
      best = ray_hit{t, p, (p - s.centre) * (1.0f / s.radius), i};
    }
  }
  if (d.y < 0.0f) {
    const float t = -origin.y / d.y;
    if (t > 1e-3f && (!best || t < best->t)) best = ray_hit{t, origin + d * t, {0.0f, 1.0f, 0.0f}, -1};
  }
  return best;
}

// How much of the sky a ground point sees: each sphere hides the solid angle it fills, weighted by how
// steeply it stands over the point (the ambient occlusion of a sphere over a plane, deepened). Black at the
// point of contact, it gives each sphere a soft shadow round its foot. (The sun is too low for their cast
// shadows to reach the ground in view.)
float open_sky(vec3 p) {
  float light = 1.0f;
  for (const scene_sphere &s : spheres) {
    const vec3 to = s.centre - p;
    const float d2 = dot(to, to), d = std::sqrt(d2);
    light *= 1.0f - std::min(1.0f, 1.8f * s.radius * s.radius / d2 * (to.y / d));
  }
  return light;
}

rgb ground(const ray_hit &hit, vec3 d, int depth);

rgb shade(vec3 origin, vec3 d, int depth) {
  const std::optional<ray_hit> hit = trace(origin, d);
  if (!hit) return sky(d);
  if (hit->sphere < 0) return ground(*hit, d, depth);
  const vec3 r = reflect(d, hit->normal);
  const rgb mirrored = depth > 0 ? shade(hit->point, r, depth - 1) : sky(r);
  const float facing = std::abs(dot(d, hit->normal));
  // Chrome: a tinted mirror that grows a little brighter toward grazing angles.
  return mirrored * spheres[hit->sphere].tint * (0.78f + 0.22f * (1.0f - facing));
}

rgb ground(const ray_hit &hit, vec3 d, int depth) {
  const vec3 p = hit.point;
  const bool light_tile = (static_cast<int>(std::floor(p.x)) + static_cast<int>(std::floor(p.z))) % 2 != 0;
  // Tiles lit by the sunset: cream and a deep plum, the colours the mirrors show of the floor too.
  const rgb tile = light_tile ? rgb{0.95f, 0.74f, 0.62f} : rgb{0.2f, 0.07f, 0.14f};
  rgb c = tile * (0.08f + 0.92f * open_sky(p));
  // A glossy floor: a share of the mirror image that grows toward grazing angles.
  const float grazing = 1.0f - std::abs(d.y);
  const float gloss = 0.12f + 0.5f * std::pow(grazing, 5.0f);
  const rgb reflected = depth > 0 ? shade(p, reflect(d, hit.normal), depth - 1) : sky(reflect(d, hit.normal));
  c = mix(c, reflected, gloss * open_sky(p));
  // Haze toward the horizon hides the checkers before they alias.
  const float haze = 1.0f - std::exp(-hit.t / 22.0f);
  return mix(c, sky({d.x, 0.0f, d.z}), haze);
}

}  // namespace

rgb_picture render_dusk_scene(int width, int height, int samples) {
  const vec3 eye{0.0f, 3.2f, -8.0f};
  const vec3 forward = normalised(vec3{0.0f, 2.78f, 0.0f} - eye);
  const vec3 right = normalised(cross({0.0f, 1.0f, 0.0f}, forward));
  const vec3 up = cross(forward, right);
  const float focal = static_cast<float>(height) * 1.15f;
  rgb_picture out(width, height);
  const float inv = 1.0f / static_cast<float>(samples * samples);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      rgb sum;
      for (int j = 0; j < samples; ++j)
        for (int i = 0; i < samples; ++i) {
          const float sx =
              static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / static_cast<float>(samples);
          const float sy =
              static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / static_cast<float>(samples);
          const vec3 d = normalised(forward * focal + right * (sx - static_cast<float>(width) * 0.5f) -
                                    up * (sy - static_cast<float>(height) * 0.5f));
          sum += shade(eye, d, 4);
        }
      out.at(x, y) = sum * inv;
    }
  return out;
}
