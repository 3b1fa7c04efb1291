// rotation.cpp: the current rotation and the operations that turn the object, its position and
// its normals. Products are 32-bit, shifted arithmetically by 10, then cut to 16 bits.
#include "geometry/rotation.h"

#include "geometry/fixed.h"
#include "geometry/object_store.h"
#include "geometry/trig.h"

namespace zelto {

namespace {

// A table value times a table value, scaled back to 1024.
int16_t product(int16_t p, int16_t q) { return wrap16(sar(mul32(p, q), 10)); }

// The angles of the normal rotation; 359 - a stays inside 0..359 for every a in 0..359.
void set_normal_rotation(int16_t a, int16_t b) { set_rotation(sub16(359, a), sub16(359, b)); }

// The z that transform_point would give, with no translation.
int16_t turned_z(int16_t x, int16_t y, int16_t z) {
  const rotation_record& r = view.rotation;
  return wrap16(sar(mul32(x, r.sin_a) + mul32(y, r.cos_a_sin_b) + mul32(z, r.cos_a_cos_b), 10));
}

// Turns every entry below count of one normal array into another.
template <int n>
void turn_normals(const normal_array<n>& from, normal_array<n>& to, int16_t count) {
  for (int i = 0; i < count; ++i) {
    transform_point(from.x[i], from.y[i], from.z[i], to.x[i], to.y[i], to.z[i], 0, 0, 0);
  }
}

}  // namespace

void set_rotation(int16_t a, int16_t b) {
  view.rotation.sin_a = sin_table[a];
  view.rotation.cos_a = cos_table[a];
  view.rotation.sin_b = sin_table[b];
  view.rotation.cos_b = cos_table[b];
  view.rotation.sin_a_sin_b = product(sin_table[a], sin_table[b]);
  view.rotation.sin_a_cos_b = product(sin_table[a], cos_table[b]);
  view.rotation.cos_a_sin_b = product(cos_table[a], sin_table[b]);
  view.rotation.cos_a_cos_b = product(cos_table[a], cos_table[b]);
}

void transform_point(int16_t x, int16_t y, int16_t z, int16_t& out_x, int16_t& out_y, int16_t& out_z,
                     int16_t tx, int16_t ty, int16_t tz) {
  const rotation_record& r = view.rotation;
  out_x = add16(wrap16(sar(mul32(x, r.cos_a) - mul32(y, r.sin_a_sin_b) - mul32(z, r.sin_a_cos_b), 10)), tx);
  out_y = add16(wrap16(sar(mul32(y, r.cos_b) - mul32(z, r.sin_b), 10)), ty);
  out_z = add16(turned_z(x, y, z), tz);
}

void transform_vertices(int16_t a, int16_t b) {
  set_rotation(a, b);
  for (int i = 0; i < store.vertex_count; ++i) {
    const vector3& v = store.object_vertices[i];
    vector3& w = store.world_vertices[i];
    transform_point(v.x, v.y, v.z, w.x, w.y, w.z, view.object_position.x, view.object_position.y,
                    view.object_position.z);
  }
}

void place_object(int16_t a, int16_t b) {
  set_rotation(a, b);
  transform_point(view.orbit_vector.x, view.orbit_vector.y, view.orbit_vector.z, view.object_position.x,
                  view.object_position.y, view.object_position.z, 0, 0, 0);
}

void rotate_vertex_normals(int16_t a, int16_t b) {
  set_normal_rotation(a, b);
  turn_normals(store.vertex_normals, store.rotated_vertex_normals, store.vertex_count);
}

void rotate_face_normals(int16_t a, int16_t b) {
  set_normal_rotation(a, b);
  turn_normals(store.face_normals, store.rotated_face_normals, store.face_count);
}

void rotate_face_normals_z(int16_t a, int16_t b) {
  set_normal_rotation(a, b);
  for (int f = 0; f < store.face_count; ++f) {
    store.rotated_face_normals.z[f] =
        turned_z(store.face_normals.x[f], store.face_normals.y[f], store.face_normals.z[f]);
  }
}

}  // namespace zelto
