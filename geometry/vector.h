// vector.h: the small records of the 3D pipeline: three-component vectors (vertices, positions,
// normals), screen points and texture coordinates, and normals kept as parallel component arrays.
#pragma once

#include <cstdint>

namespace zelto {

// A vertex, position or direction: x to the right, y downward, z toward the viewer.
struct vector3 {
  int16_t x, y, z;
};

// A vertex's place on the page, in pixels.
struct screen_point {
  int16_t x, y;
};

// A vertex's place in the 256 x 256 texture.
struct texture_coord {
  int16_t u, v;
};

// Count normals, each component in an array of its own.
template <int count>
struct normal_array {
  int16_t x[count];
  int16_t y[count];
  int16_t z[count];
};

}  // namespace zelto
