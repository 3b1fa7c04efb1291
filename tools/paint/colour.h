// Floating-point RGB colour, 0..1 per channel: the working space of every render before it is quantised.
#pragma once

#include <algorithm>
#include <cmath>

struct rgb {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
};

inline rgb operator+(rgb a, rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline rgb operator-(rgb a, rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline rgb operator*(rgb a, rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
inline rgb operator*(rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
inline rgb &operator+=(rgb &a, rgb b) { return a = a + b; }

inline float mix(float a, float b, float t) { return a + (b - a) * t; }
inline rgb mix(rgb a, rgb b, float t) { return a + (b - a) * t; }
inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline rgb clamp01(rgb c) { return {clamp01(c.r), clamp01(c.g), clamp01(c.b)}; }

inline float smoothstep(float edge0, float edge1, float x) {
  const float t = clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3.0f - 2.0f * t);
}

// A colour written the way palettes are designed: 0..63 per channel, as the DAC takes it.
inline rgb dac_rgb(float r, float g, float b) { return {r / 63.0f, g / 63.0f, b / 63.0f}; }

// Piecewise-linear gradient through evenly spaced stops, t in 0..1.
template <std::size_t N>
rgb gradient(const rgb (&stops)[N], float t) {
  const float x = clamp01(t) * static_cast<float>(N - 1);
  const std::size_t i = std::min(static_cast<std::size_t>(x), N - 2);
  return mix(stops[i], stops[i + 1], x - static_cast<float>(i));
}
