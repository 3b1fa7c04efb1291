// normals.cpp: face normals, averaged vertex normals, their lengths and their rescaling.
// Face normals use 16-bit products, as the original's 16-bit multiplies did.
#include "geometry/normals.h"

#include <algorithm>

#include "geometry/fixed.h"
#include "geometry/lighting.h"
#include "geometry/object_store.h"
#include "geometry/view.h"

namespace zelto {

namespace {

// Face entries gathered for one vertex at most; the models need 27.
constexpr int max_gathered = 100;

void face_normals_of(int words_per_face) {
  for (int f = 0; f < store.face_count; ++f) {
    const int16_t* face = &store.face_list[f * words_per_face];
    const vector3& p0 = store.world_vertices[face[0]];
    const vector3& p1 = store.world_vertices[face[1]];
    const vector3& p2 = store.world_vertices[face[2]];
    const vector3 e1 = {sub16(p0.x, p1.x), sub16(p0.y, p1.y), sub16(p0.z, p1.z)};
    const vector3 e2 = {sub16(p0.x, p2.x), sub16(p0.y, p2.y), sub16(p0.z, p2.z)};
    store.face_normals.x[f] = sub16(mul16(e1.z, e2.y), mul16(e1.y, e2.z));
    store.face_normals.y[f] = sub16(mul16(e1.x, e2.z), mul16(e1.z, e2.x));
    store.face_normals.z[f] = sub16(mul16(e1.x, e2.y), mul16(e1.y, e2.x));
  }
}

// Sums the normals of the faces naming each vertex (once per naming word, at most max_gathered
// times; the later ones are dropped) and divides by their number.
void vertex_normals_of(int words_per_face) {
  for (int v = 0; v < store.vertex_count; ++v) {
    int16_t sx = 0, sy = 0, sz = 0;
    int m = 0;
    for (int f = 0; f < store.face_count; ++f) {
      for (int w = 0; w < 3; ++w) {
        if (store.face_list[f * words_per_face + w] != v || m == max_gathered) continue;
        sx = add16(sx, store.face_normals.x[f]);
        sy = add16(sy, store.face_normals.y[f]);
        sz = add16(sz, store.face_normals.z[f]);
        ++m;
      }
    }
    m = std::max(m, 1);
    store.vertex_normals.x[v] = wrap16(div_trunc(sx, m));
    store.vertex_normals.y[v] = wrap16(div_trunc(sy, m));
    store.vertex_normals.z[v] = wrap16(div_trunc(sz, m));
  }
}

uint16_t length_of(int16_t x, int16_t y, int16_t z) {
  const auto square = [](int16_t c) { return static_cast<uint32_t>(mul32(c, c)); };
  return isqrt(square(x) + square(y) + square(z));
}

void measure_light() { view.light_length = length_of(light_vector.x, light_vector.y, light_vector.z); }

}  // namespace

uint16_t isqrt(uint32_t n) {
  // Past 65535 * 65535 the running square would wrap around 2^32 and the count never end;
  // the answer no longer fits 16 bits there, so it stops at the largest that does.
  constexpr uint32_t largest_square = 65535u * 65535u;
  if (n > largest_square) return 65535;
  uint32_t odd = 1, k = 1, sum = 1;
  while (sum < n) {
    odd += 2;
    sum += odd;
    ++k;
  }
  return static_cast<uint16_t>(k);
}

void compute_face_normals() { face_normals_of(3); }
void compute_face_normals_4() { face_normals_of(4); }
void average_vertex_normals() { vertex_normals_of(3); }
void average_vertex_normals_4() { vertex_normals_of(4); }

void measure_vertex_normals() {
  for (int v = 0; v < store.vertex_count; ++v) {
    store.vertex_normal_length[v] =
        length_of(store.vertex_normals.x[v], store.vertex_normals.y[v], store.vertex_normals.z[v]);
  }
  measure_light();
}

void measure_face_normals() {
  // face_normal_length holds shade_capacity entries: faces past it are not measured.
  const int faces = std::min<int>(store.face_count, shade_capacity);
  for (int f = 0; f < faces; ++f) {
    store.face_normal_length[f] =
        length_of(store.face_normals.x[f], store.face_normals.y[f], store.face_normals.z[f]);
  }
  measure_light();
}

void scale_vertex_normals(int16_t length) {
  const auto scaled = [length](int16_t c, uint16_t measured) {
    return wrap16(div_trunc(mul32(c, length), int32_t{measured}));
  };
  for (int v = 0; v < store.vertex_count; ++v) {
    store.vertex_normals.x[v] = scaled(store.vertex_normals.x[v], store.vertex_normal_length[v]);
    store.vertex_normals.y[v] = scaled(store.vertex_normals.y[v], store.vertex_normal_length[v]);
    store.vertex_normals.z[v] = scaled(store.vertex_normals.z[v], store.vertex_normal_length[v]);
  }
}

}  // namespace zelto
