// normals_tests.cpp: the integer square root, face and vertex normals, lengths, rescaling, light
// levels and environment coordinates.
#include <gtest/gtest.h>

#include "geometry/lighting.h"
#include "geometry/normals.h"
#include "geometry/object_store.h"
#include "geometry/view.h"

namespace zelto {

namespace {

// Results round up: 5 gives 3, since 2*2 < 5, and 95000 gives 309, since 308^2 = 94864 < 95000 <=
// 309^2. Zero gives 1 rather than 0, so a length is never a zero divisor. 3221225472 is 3 *
// 32768^2, the squared length of (-32768, -32768, -32768); it gives 56756.
TEST(isqrt, rounds_up_and_never_returns_zero) {
  const uint32_t cases[][2] = {{0, 1},
                               {1, 1},
                               {2, 2},
                               {4, 2},
                               {5, 3},
                               {16, 4},
                               {17, 5},
                               {16384, 128},
                               {16385, 129},
                               {95000, 309},
                               {3221225472u, 56756}};
  for (const auto& c : cases) EXPECT_EQ(isqrt(c[0]), c[1]) << c[0];
}

// Past 65535^2 the counted square would wrap at 2^32 and the loop never end; it stops at 65535.
TEST(isqrt, largest_arguments_end) {
  // 65535^2 + 1 and 0xFFFFFFFF both lie past the last square the loop can reach, so both end at
  // 65535.
  EXPECT_EQ(isqrt(65535u * 65535u), 65535);
  EXPECT_EQ(isqrt(65535u * 65535u + 1), 65535);
  EXPECT_EQ(isqrt(0xFFFFFFFFu), 65535);
}

// One triangle per case, in the three-word and the four-word face list.
class face_normals_test : public ::testing::TestWithParam<int> {};

// Worked case 2: (0,10,0) x (0,0,10) = (100, 0, 0), and negating x gives -100. Case 3: (0,0,10) x
// (10,0,0) = (0, 100, 0), and negating y gives -100. z keeps its sign.
TEST_P(face_normals_test, are_cross_products_with_x_and_y_negated) {
  const int words = GetParam();
  struct {
    vector3 p0, p1, p2, normal;
  } cases[] = {
      {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, 0, 100}},
      {{0, 0, 0}, {0, 10, 0}, {10, 0, 0}, {0, 0, -100}},
      {{0, 0, 0}, {0, 10, 0}, {0, 0, 10}, {-100, 0, 0}},
      {{5, 5, 5}, {5, 5, 15}, {15, 5, 5}, {0, -100, 0}},
  };
  store.face_count = 4;
  for (int f = 0; f < 4; ++f) {
    // Each face gets its own vertices 3f..3f+2, so no vertex is shared between cases.
    store.world_vertices[3 * f] = cases[f].p0;
    store.world_vertices[3 * f + 1] = cases[f].p1;
    store.world_vertices[3 * f + 2] = cases[f].p2;
    for (int w = 0; w < 3; ++w) store.face_list[words * f + w] = static_cast<int16_t>(3 * f + w);
    // The colour word of 128 sits after the indices, and the four-word pass must skip over it.
    if (words == 4) store.face_list[4 * f + 3] = 128;
  }
  words == 4 ? compute_face_normals_4() : compute_face_normals();
  for (int f = 0; f < 4; ++f) {
    EXPECT_EQ(store.face_normals.x[f], cases[f].normal.x) << f;
    EXPECT_EQ(store.face_normals.y[f], cases[f].normal.y) << f;
    EXPECT_EQ(store.face_normals.z[f], cases[f].normal.z) << f;
  }
}

INSTANTIATE_TEST_SUITE_P(three_and_four_words, face_normals_test, ::testing::Values(3, 4));

// Faces 0 and 1 are {0,1,2} and {1,3,2}, so vertex 1 averages two faces. Vertex 4 is named by no
// face and must come out 0 rather than dividing by a zero count.
TEST(vertex_normals, are_truncated_means_of_their_faces) {
  // Faces 0 and 1 share vertex 1; vertex 4 is used by none.
  store.vertex_count = 5;
  store.face_count = 2;
  const int16_t faces[] = {0, 1, 2, 1, 3, 2};
  std::copy(std::begin(faces), std::end(faces), store.face_list.begin());
  store.face_normals.x[0] = 7, store.face_normals.y[0] = -7, store.face_normals.z[0] = 100;
  store.face_normals.x[1] = 0, store.face_normals.y[1] = -2, store.face_normals.z[1] = -51;
  average_vertex_normals();
  EXPECT_EQ(store.vertex_normals.x[1], 3);   // 7 / 2
  EXPECT_EQ(store.vertex_normals.y[1], -4);  // -9 / 2, toward zero
  EXPECT_EQ(store.vertex_normals.z[1], 24);  // 49 / 2
  EXPECT_EQ(store.vertex_normals.z[0], 100);
  EXPECT_EQ(store.vertex_normals.z[3], -51);
  EXPECT_EQ(store.vertex_normals.x[4], 0);
  EXPECT_EQ(store.vertex_normals.y[4], 0);
  EXPECT_EQ(store.vertex_normals.z[4], 0);
}

// Words 2 and 3 lie beyond vertex_count. Vertex 1 must stay 0: its index appears only as the
// fourth word, so a pass that gathered that word would give it 40.
TEST(vertex_normals, four_word_faces_ignore_the_colour_word) {
  store.vertex_count = 2;
  store.face_count = 1;
  const int16_t face[] = {0, 2, 3, 1};  // colour word equal to vertex 1's index
  std::copy(std::begin(face), std::end(face), store.face_list.begin());
  store.face_normals.x[0] = 40, store.face_normals.y[0] = 40, store.face_normals.z[0] = 40;
  average_vertex_normals_4();
  EXPECT_EQ(store.vertex_normals.x[0], 40);
  EXPECT_EQ(store.vertex_normals.x[1], 0);
}

// A repeated index is not collapsed: face 0 counts twice toward vertex 0, both in the sum and in
// the divisor.
TEST(vertex_normals, a_face_naming_a_vertex_twice_counts_twice) {
  store.vertex_count = 1;
  store.face_count = 2;
  const int16_t faces[] = {0, 0, 1, 0, 2, 3};
  std::copy(std::begin(faces), std::end(faces), store.face_list.begin());
  store.face_normals.x[0] = 90, store.face_normals.x[1] = 0;
  store.face_normals.y[0] = store.face_normals.y[1] = store.face_normals.z[0] = store.face_normals.z[1] = 0;
  average_vertex_normals();
  EXPECT_EQ(store.vertex_normals.x[0], 60);  // (90 + 90 + 0) / 3
}

// Only the first 100 naming words count: the gathering list holds 100.
TEST(vertex_normals, gather_at_most_a_hundred_faces) {
  store.vertex_count = 1;
  store.face_count = 150;
  for (int f = 0; f < 150; ++f) {
    store.face_list[3 * f] = 0;
    store.face_list[3 * f + 1] = 1;
    store.face_list[3 * f + 2] = 2;
    store.face_normals.x[f] = f < 100 ? 10 : 1000;
    store.face_normals.y[f] = store.face_normals.z[f] = 0;
  }
  average_vertex_normals();
  EXPECT_EQ(store.vertex_normals.x[0], 10);
}

// (3,4,0) gives 5. A zero normal gives 1, through isqrt's floor. (-32768, -32768, -32768) sums to
// 3 * 2^30, which still fits in 32 bits and gives 56756. Measuring sets light_length to 309
// whatever it held before.
TEST(lengths, are_rounded_up_and_set_the_light_length) {
  store.vertex_count = 3;
  const vector3 normals[] = {{3, 4, 0}, {0, 0, 0}, {-32768, -32768, -32768}};
  for (int v = 0; v < 3; ++v) {
    store.vertex_normals.x[v] = normals[v].x, store.vertex_normals.y[v] = normals[v].y,
    store.vertex_normals.z[v] = normals[v].z;
  }
  view.light_length = 0;
  measure_vertex_normals();
  EXPECT_EQ(store.vertex_normal_length[0], 5);
  EXPECT_EQ(store.vertex_normal_length[1], 1);
  EXPECT_EQ(store.vertex_normal_length[2], 56756);
  EXPECT_EQ(view.light_length, 309);
}

// Lengths are written only below shade_capacity. The last slot, shade_capacity - 1, still holds
// 13, from 12^2 + 5^2 = 169.
TEST(lengths, face_lengths_stop_at_their_capacity) {
  store.face_count = max_faces;
  for (int f = 0; f < max_faces; ++f)
    store.face_normals.x[f] = 12, store.face_normals.y[f] = 5, store.face_normals.z[f] = 0;
  view.light_length = 0;
  measure_face_normals();
  EXPECT_EQ(store.face_normal_length[0], 13);
  EXPECT_EQ(store.face_normal_length[shade_capacity - 1], 13);
  EXPECT_EQ(view.light_length, 309);
}

// The stored length is the divisor, so measure_vertex_normals must run first. (3,4,0) has length
// 5: 3*128/5 = 76.8 truncates to 76, and 4*128/5 = 102.4 to 102. (1,1,1) has rounded-up length 2,
// giving 64 each. The zero vector has length 1 and stays zero.
TEST(rescaling, keeps_directions_at_the_given_length) {
  struct {
    vector3 in, out;
  } cases[] = {{{3, 4, 0}, {76, 102, 0}},
               {{100, 0, 0}, {128, 0, 0}},
               {{-7, 0, 0}, {-128, 0, 0}},
               {{1, 1, 1}, {64, 64, 64}},
               {{0, 0, 0}, {0, 0, 0}}};
  store.vertex_count = 5;
  for (int v = 0; v < 5; ++v) {
    store.vertex_normals.x[v] = cases[v].in.x, store.vertex_normals.y[v] = cases[v].in.y,
    store.vertex_normals.z[v] = cases[v].in.z;
  }
  measure_vertex_normals();
  scale_vertex_normals(128);
  for (int v = 0; v < 5; ++v) {
    EXPECT_EQ(store.vertex_normals.x[v], cases[v].out.x) << v;
    EXPECT_EQ(store.vertex_normals.y[v], cases[v].out.y) << v;
    EXPECT_EQ(store.vertex_normals.z[v], cases[v].out.z) << v;
  }
}

// (0,0,128) and (0,0,-128) both give 63, since only the absolute value counts. The zero normal
// gives the floor of 32. Results are not capped at 63: (0,0,1) with length 1 gives 65.
TEST(light_levels, are_thirty_two_plus_the_absolute_cosine) {
  struct {
    vector3 normal;
    uint16_t length;
    uint8_t colour;
  } cases[] = {
      {{-50, 50, 300}, 309, 63}, {{0, 0, 128}, 128, 63}, {{0, 0, -128}, 128, 63}, {{128, 0, 0}, 128, 37},
      {{90, 90, 0}, 128, 32},    {{0, 0, 1}, 1, 65},     {{0, 0, 0}, 1, 32},
  };
  view.light_length = 309;
  store.vertex_count = 7;
  store.face_count = 7;
  for (int i = 0; i < 7; ++i) {
    store.rotated_vertex_normals.x[i] = store.rotated_face_normals.x[i] = cases[i].normal.x;
    store.rotated_vertex_normals.y[i] = store.rotated_face_normals.y[i] = cases[i].normal.y;
    store.rotated_vertex_normals.z[i] = store.rotated_face_normals.z[i] = cases[i].normal.z;
    store.vertex_normal_length[i] = store.face_normal_length[i] = cases[i].length;
  }
  // Vertex and face inputs are identical, so both passes must produce the same colours.
  shade_vertices();
  for (int i = 0; i < 7; ++i) EXPECT_EQ(store.vertex_shade[i], cases[i].colour) << "vertex " << i;
  // shade_faces writes into vertex_shade. Slot 7 is set to 99 to show that only face_count = 7
  // entries are written.
  std::fill_n(store.vertex_shade, 8, uint8_t{0});
  store.vertex_shade[7] = 99;
  shade_faces();
  for (int i = 0; i < 7; ++i) EXPECT_EQ(store.vertex_shade[i], cases[i].colour) << "face " << i;
  EXPECT_EQ(store.vertex_shade[7], 99);
}

// Only lengths below shade_capacity are filled; the rest overwrite slot 0. z = 10 with length 10
// gives full facing, that is 63, at the last slot in capacity.
TEST(light_levels, face_shades_stop_at_their_capacity) {
  store.face_count = max_faces;
  view.light_length = 309;
  for (int f = 0; f < max_faces; ++f) {
    store.rotated_face_normals.x[f] = store.rotated_face_normals.y[f] = 0;
    store.rotated_face_normals.z[f] = 10;
    store.face_normal_length[f < shade_capacity ? f : 0] = 10;
  }
  shade_faces();
  EXPECT_EQ(store.vertex_shade[shade_capacity - 1], 63);
}

// The shown cases fit u = x + 128 and v = y + 128: (-128, 128) gives (0, 256). 32767 + 128 = 32895
// wraps to 32895 - 65536 = -32641. Only x and y of the rotated normals are set.
TEST(environment_coordinates, look_up_the_texture_by_the_normal) {
  store.vertex_count = 3;
  const vector3 normals[] = {{0, 0, 128}, {-128, 128, 0}, {32767, 5, 0}};
  for (int v = 0; v < 3; ++v) {
    store.rotated_vertex_normals.x[v] = normals[v].x, store.rotated_vertex_normals.y[v] = normals[v].y;
  }
  make_env_coords();
  EXPECT_EQ(store.texture_coords[0].u, 128);
  EXPECT_EQ(store.texture_coords[0].v, 128);
  EXPECT_EQ(store.texture_coords[1].u, 0);
  EXPECT_EQ(store.texture_coords[1].v, 256);
  EXPECT_EQ(store.texture_coords[2].u, -32641);  // 16-bit wrap, no clamping
}

}  // namespace

}  // namespace zelto
