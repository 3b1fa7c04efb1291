// Three-component float vectors for the ray tracer, the sphere maps and the lighting of bevels.
#pragma once

#include <cmath>

struct vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

inline vec3 operator+(vec3 a, vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline vec3 operator-(vec3 a, vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline vec3 operator*(vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
inline float dot(vec3 a, vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float length(vec3 a) { return std::sqrt(dot(a, a)); }
inline vec3 normalised(vec3 a) { return a * (1.0f / length(a)); }
inline vec3 cross(vec3 a, vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Mirror direction d about the unit normal n.
inline vec3 reflect(vec3 d, vec3 n) { return d - n * (2.0f * dot(d, n)); }
