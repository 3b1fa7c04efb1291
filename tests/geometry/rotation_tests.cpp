// rotation_tests.cpp: the rotation record, turning points, the object and its normals, and the
// placing of the frame copies.
#include <gtest/gtest.h>

#include "geometry/copies.h"
#include "geometry/object_store.h"
#include "geometry/rotation.h"
#include "geometry/trig.h"

namespace zelto {

namespace {

// Sets the record for (a, b) and turns p with no translation, so the result shows the rotation
// alone.
vector3 turned(int16_t a, int16_t b, vector3 p) {
  set_rotation(a, b);
  vector3 out{};
  transform_point(p.x, p.y, p.z, out.x, out.y, out.z, 0, 0, 0);
  return out;
}

void expect_vector(vector3 actual, vector3 expected, const char* what) {
  EXPECT_EQ(actual.x, expected.x) << what;
  EXPECT_EQ(actual.y, expected.y) << what;
  EXPECT_EQ(actual.z, expected.z) << what;
}

// Angle a turns x toward z and b turns y toward z. At 30 degrees, 100 * 886 >> 10 = 86 and 100 *
// 512 >> 10 = 50.
TEST(rotation, turns_points) {
  struct {
    int16_t a, b;
    vector3 in, out;
  } cases[] = {
      {90, 0, {100, 0, 0}, {0, 0, 100}}, {90, 0, {0, 0, 100}, {-100, 0, 0}},
      {0, 90, {0, 100, 0}, {0, 0, 100}}, {0, 90, {0, 0, 100}, {0, -100, 0}},
      {30, 0, {100, 0, 0}, {86, 0, 50}}, {0, 0, {-7, 3, 32000}, {-7, 3, 32000}},
  };
  for (const auto& c : cases) expect_vector(turned(c.a, c.b, c.in), c.out, "turn");
}

TEST(rotation, products_round_toward_minus_infinity) {
  set_rotation(45, 45);
  EXPECT_EQ(view.rotation.sin_a, 724);
  EXPECT_EQ(view.rotation.cos_b, 724);
  // sin 45 = cos 45 = 724, and 724 * 724 = 524176, which >> 10 gives 511, so all four products
  // match.
  for (int16_t field : {view.rotation.sin_a_sin_b, view.rotation.sin_a_cos_b, view.rotation.cos_a_sin_b,
                        view.rotation.cos_a_cos_b}) {
    EXPECT_EQ(field, 511);
  }
  view.orbit_vector = {0, 0, -1000};
  // The expected position fits 1000 times these values shifted right by 10: 1000 * 511 >> 10 =
  // 499, 1000 * 724 >> 10 = 707, and -511000 >> 10 = -500 because the shift floors.
  place_object(45, 45);
  expect_vector(view.object_position, {499, 707, -500}, "place_object at (45, 45)");
  // A negative product: sin 45 * sin 315 = -524176, >> 10 gives -512, not -511.
  set_rotation(45, 315);
  EXPECT_EQ(view.rotation.sin_a_sin_b, -512);
}

TEST(rotation, translation_is_added_in_16_bits) {
  set_rotation(0, 0);
  vector3 out{};
  transform_point(100, -5, 32000, out.x, out.y, out.z, 1, 2, 1000);
  // For z, 32000 + 1000 = 33000 wraps to 33000 - 65536 = -32536.
  expect_vector(out, {101, -3, -32536}, "16-bit wrap of z");
}

TEST(rotation, identity_moves_vertices_by_the_position) {
  store.vertex_count = 3;
  store.object_vertices[0] = {1, 2, 3};
  store.object_vertices[1] = {-40, 50, -60};
  store.object_vertices[2] = {88, -105, 87};
  view.object_position = {10, -20, -300};
  // Angles (0, 0) give cos 1024 and sin 0, so each world vertex is the object vertex plus
  // object_position in 16 bits.
  transform_vertices(0, 0);
  for (int i = 0; i < 3; ++i) {
    const vector3& v = store.object_vertices[i];
    expect_vector(
        store.world_vertices[i],
        {static_cast<int16_t>(v.x + 10), static_cast<int16_t>(v.y - 20), static_cast<int16_t>(v.z - 300)},
        "identity");
  }
}

TEST(rotation, normal_rotation_at_zero_is_that_of_359) {
  store.vertex_count = 1;
  store.vertex_normals.x[0] = 0;
  store.vertex_normals.y[0] = 0;
  store.vertex_normals.z[0] = 100;
  // rotate_vertex_normals leaves its own record in view.rotation, built for 359 - a and 359 - b.
  // Here sin 359 = -17 and cos 359 = 1023, and -17 * 1023 = -17391 >> 10 floors to -17.
  rotate_vertex_normals(0, 0);
  const rotation_record& r = view.rotation;
  EXPECT_EQ(r.sin_a, -17);
  EXPECT_EQ(r.sin_b, -17);
  EXPECT_EQ(r.cos_a, 1023);
  EXPECT_EQ(r.cos_b, 1023);
  EXPECT_EQ(r.sin_a_sin_b, 0);
  EXPECT_EQ(r.sin_a_cos_b, -17);
  EXPECT_EQ(r.cos_a_sin_b, -17);
  EXPECT_EQ(r.cos_a_cos_b, 1022);
  // The turned normal's z is 100 * 1022 >> 10 = 99.
  expect_vector({store.rotated_vertex_normals.x[0], store.rotated_vertex_normals.y[0],
                 store.rotated_vertex_normals.z[0]},
                {1, 1, 99}, "normal (0, 0, 100)");
}

TEST(rotation, face_normal_operations_agree_on_z) {
  store.face_count = 2;
  const vector3 normals[] = {{300, -200, 900}, {-1000, 4000, -50}};
  for (int f = 0; f < 2; ++f) {
    store.face_normals.x[f] = normals[f].x;
    store.face_normals.y[f] = normals[f].y;
    store.face_normals.z[f] = normals[f].z;
    // These x and y values are sentinels that the z-only pass must leave as they are.
    store.rotated_face_normals.x[f] = 1111;
    store.rotated_face_normals.y[f] = 2222;
  }
  rotate_face_normals_z(40, 75);
  for (int f = 0; f < 2; ++f) {
    EXPECT_EQ(store.rotated_face_normals.x[f], 1111);
    EXPECT_EQ(store.rotated_face_normals.y[f], 2222);
  }
  const int16_t z0 = store.rotated_face_normals.z[0], z1 = store.rotated_face_normals.z[1];
  rotate_face_normals(40, 75);
  EXPECT_EQ(store.rotated_face_normals.z[0], z0);
  EXPECT_EQ(store.rotated_face_normals.z[1], z1);
  expect_vector({store.rotated_face_normals.x[0], store.rotated_face_normals.y[0], z0},
                turned(319, 284, normals[0]), "normal rotation is the turn by (359 - a, 359 - b)");
}

TEST(rotation, empty_object_writes_nothing) {
  store.vertex_count = 0;
  store.face_count = 0;
  // These are sentinels in slot 0: with both counts zero, neither call may write there.
  store.world_vertices[0] = {7, 7, 7};
  store.rotated_face_normals.z[0] = 7;
  transform_vertices(30, 30);
  rotate_face_normals_z(30, 30);
  expect_vector(store.world_vertices[0], {7, 7, 7}, "untouched");
  EXPECT_EQ(store.rotated_face_normals.z[0], 7);
}

// place_copies turns object_vertices[first, end) about z by the angle, adds copy_offsets[index] to
// z and writes the result to world_vertices. At 45 degrees, 100 * 724 >> 10 = 70 and -724 >> 10 =
// -1, so these products floor too.
TEST(rotation, places_copies) {
  struct {
    int16_t angle;
    vector3 in, out;
  } cases[] = {
      {0, {30, -40, 5}, {30, -40, 5}},    {90, {30, -40, 5}, {40, 30, 5}}, {180, {30, -40, 5}, {-30, 40, 5}},
      {270, {30, -40, 5}, {-40, -30, 5}}, {45, {100, 0, 0}, {70, 70, 0}},  {45, {-1, 0, 0}, {-1, -1, 0}},
  };
  view.copy_offsets[2] = -400;
  // Slot 121 is the end index, which is exclusive, so it must stay unwritten.
  store.world_vertices[121] = {9, 9, 9};
  for (const auto& c : cases) {
    store.object_vertices[120] = c.in;
    place_copies(c.angle, 120, 121, 2);
    expect_vector(store.world_vertices[120], {c.out.x, c.out.y, static_cast<int16_t>(c.out.z - 400)}, "copy");
  }
  expect_vector(store.world_vertices[121], {9, 9, 9}, "beyond the end");
  store.world_vertices[120] = {5, 5, 5};
  place_copies(90, 120, 120, 2);
  expect_vector(store.world_vertices[120], {5, 5, 5}, "first = end writes nothing");
}

}  // namespace

}  // namespace zelto
