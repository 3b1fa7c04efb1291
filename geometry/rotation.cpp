// rotation.cpp: the current rotation and the operations that turn the object, its position and
// its normals. Products are 32-bit, shifted arithmetically by 10, then cut to 16 bits.
#include "geometry/rotation.h"

#include "geometry/fixed.h"
#include "geometry/object_store.h"
#include "geometry/trig.h"

rotation_record rotation;
vector3 object_position;
vector3 orbit_vector = {0, 0, -1000};

namespace {

// A table value times a table value, scaled back to 1024.
int16_t product(int16_t p, int16_t q) { return wrap16(sar(mul32(p, q), 10)); }

// The angles of the normal rotation; 359 - a stays inside 0..359 for every a in 0..359.
void set_normal_rotation(int16_t a, int16_t b) { set_rotation(sub16(359, a), sub16(359, b)); }

// The z that transform_point would give, with no translation.
int16_t turned_z(int16_t x, int16_t y, int16_t z) {
  const rotation_record& r = rotation;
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
  rotation.sin_a = sin_table[a];
  rotation.cos_a = cos_table[a];
  rotation.sin_b = sin_table[b];
  rotation.cos_b = cos_table[b];
  rotation.sin_a_sin_b = product(sin_table[a], sin_table[b]);
  rotation.sin_a_cos_b = product(sin_table[a], cos_table[b]);
  rotation.cos_a_sin_b = product(cos_table[a], sin_table[b]);
  rotation.cos_a_cos_b = product(cos_table[a], cos_table[b]);
}

void transform_point(int16_t x, int16_t y, int16_t z, int16_t& out_x, int16_t& out_y, int16_t& out_z,
                     int16_t tx, int16_t ty, int16_t tz) {
  const rotation_record& r = rotation;
  out_x = add16(wrap16(sar(mul32(x, r.cos_a) - mul32(y, r.sin_a_sin_b) - mul32(z, r.sin_a_cos_b), 10)), tx);
  out_y = add16(wrap16(sar(mul32(y, r.cos_b) - mul32(z, r.sin_b), 10)), ty);
  out_z = add16(turned_z(x, y, z), tz);
}

void transform_vertices(int16_t a, int16_t b) {
  set_rotation(a, b);
  for (int i = 0; i < vertex_count; ++i) {
    const vector3& v = object_vertices[i];
    vector3& w = world_vertices[i];
    transform_point(v.x, v.y, v.z, w.x, w.y, w.z, object_position.x, object_position.y, object_position.z);
  }
}

void place_object(int16_t a, int16_t b) {
  set_rotation(a, b);
  transform_point(orbit_vector.x, orbit_vector.y, orbit_vector.z, object_position.x, object_position.y,
                  object_position.z, 0, 0, 0);
}

void rotate_vertex_normals(int16_t a, int16_t b) {
  set_normal_rotation(a, b);
  turn_normals(vertex_normals, rotated_vertex_normals, vertex_count);
}

void rotate_face_normals(int16_t a, int16_t b) {
  set_normal_rotation(a, b);
  turn_normals(face_normals, rotated_face_normals, face_count);
}

void rotate_face_normals_z(int16_t a, int16_t b) {
  set_normal_rotation(a, b);
  for (int f = 0; f < face_count; ++f) {
    rotated_face_normals.z[f] = turned_z(face_normals.x[f], face_normals.y[f], face_normals.z[f]);
  }
}
