// lighting.cpp: colour indices from rotated normals and the light, and environment coordinates.
#include "geometry/lighting.h"

#include <algorithm>
#include <cstdlib>

#include "geometry/fixed.h"
#include "geometry/object_store.h"
#include "geometry/view.h"

namespace zelto {

const vector3 light_vector = {-50, 50, 300};
namespace {

// 32 plus the absolute, scaled cosine between a normal of the given length and the light.
uint8_t light_level(int16_t x, int16_t y, int16_t z, uint16_t length) {
  const int32_t dot = mul32(x, light_vector.x) + mul32(y, light_vector.y) + mul32(z, light_vector.z);
  const int32_t scale = sar(static_cast<int32_t>(uint32_t{length} * view.light_length), 5);
  const int16_t q = wrap16(div_trunc(dot, scale));
  return low8(std::abs(int32_t{q}) + 32);
}

}  // namespace

void shade_vertices() {
  const normal_array<max_vertices>& r = store.rotated_vertex_normals;
  for (int v = 0; v < store.vertex_count; ++v) {
    store.vertex_shade[v] = light_level(r.x[v], r.y[v], r.z[v], store.vertex_normal_length[v]);
  }
}

void shade_faces() {
  // vertex_shade holds shade_capacity entries: faces past it get no shade.
  const int faces = std::min<int>(store.face_count, shade_capacity);
  const normal_array<max_faces>& r = store.rotated_face_normals;
  for (int f = 0; f < faces; ++f) {
    store.vertex_shade[f] = light_level(r.x[f], r.y[f], r.z[f], store.face_normal_length[f]);
  }
}

void make_env_coords() {
  for (int v = 0; v < store.vertex_count; ++v) {
    store.texture_coords[v] = {add16(store.rotated_vertex_normals.x[v], 128),
                               add16(store.rotated_vertex_normals.y[v], 128)};
  }
}

}  // namespace zelto
