// store_tests.cpp: the store's start values and the five loaders.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "geometry/loaders.h"
#include "geometry/models.h"
#include "geometry/object_store.h"

namespace zelto {

namespace {

// Loading E and changing a world vertex first shows that assigning a value-initialized
// object_store restores A's counts, A's 1548 face words, zeros after them and zeroed vertices.
TEST(store, reset_holds_model_as_faces_and_counts_and_nothing_else) {
  load_model_e();
  store.world_vertices[5] = {1, 2, 3};
  store = object_store{};
  EXPECT_EQ(store.vertex_count, 270);
  EXPECT_EQ(store.face_count, 516);
  EXPECT_TRUE(std::equal(model_a_faces, model_a_faces + 3 * 516, store.face_list.begin()));
  EXPECT_TRUE(std::all_of(store.face_list.begin() + 3 * 516, store.face_list.end(),
                          [](int16_t w) { return w == 0; }));
  EXPECT_EQ(store.world_vertices[5].x, 0);
}

TEST(loaders, model_a_keeps_the_start_faces_and_counts) {
  store = object_store{};
  // The snapshot covers the whole face list, so the check below catches a write to any word.
  const std::vector<int16_t> start_faces(std::begin(store.face_list), std::end(store.face_list));
  load_model_a();
  EXPECT_EQ(store.vertex_count, 270);
  EXPECT_EQ(store.face_count, 516);
  EXPECT_TRUE(std::equal(model_a_vertices, model_a_vertices + 270, store.object_vertices,
                         [](vector3 a, vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }));
  EXPECT_TRUE(std::equal(start_faces.begin(), start_faces.end(), store.face_list.begin()));
}

// Loaded after a larger model, A copies no more than its own 270 vertices.
TEST(loaders, model_a_after_a_larger_model_reads_no_further) {
  // This test does not reset the store. Loading C, with 542 vertices, makes slot 300 a loaded
  // vertex before the sentinel goes in.
  load_model_c();
  store.object_vertices[300] = {1, 2, 3};
  load_model_a();
  EXPECT_EQ(store.object_vertices[300].x, 1);
  EXPECT_EQ(store.object_vertices[269].x, model_a_vertices[269].x);
}

TEST(loaders, model_d_is_four_copies) {
  load_model_d();
  EXPECT_EQ(store.vertex_count, 240);
  EXPECT_EQ(store.face_count, 480);
  for (int k = 0; k < 4; ++k) {
    for (int i = 0; i < 60; ++i) {
      EXPECT_EQ(store.object_vertices[60 * k + i].z, model_d_vertices[i].z);
    }
    // Each copy holds 360 face words (120 three-word faces), and copy k's words are D's words
    // raised by 60k.
    for (int j = 0; j < 360; ++j)
      ASSERT_EQ(store.face_list[360 * k + j], model_d_faces[j] + 60 * k) << k << " " << j;
  }
}

TEST(loaders, later_loads_overwrite_only_their_own_words) {
  load_model_b();
  EXPECT_EQ(store.vertex_count, 136);
  EXPECT_EQ(store.face_count, 204);
  // B and E take four words a face (816 = 4 * 204, 3728 = 4 * 932), and C takes three (3240 = 3 *
  // 1080).
  EXPECT_TRUE(std::equal(model_b_faces, model_b_faces + 816, store.face_list.begin()));
  load_model_e();
  EXPECT_EQ(store.vertex_count, 494);
  EXPECT_EQ(store.face_count, 932);
  EXPECT_TRUE(std::equal(model_e_faces, model_e_faces + 3728, store.face_list.begin()));
  load_model_c();
  EXPECT_EQ(store.vertex_count, 542);
  EXPECT_EQ(store.face_count, 1080);
  EXPECT_TRUE(std::equal(model_c_faces, model_c_faces + 3240, store.face_list.begin()));
  // C writes only its own 3240 words, so E's words 3240 to 3727 remain.
  EXPECT_TRUE(std::equal(model_e_faces + 3240, model_e_faces + 3728, store.face_list.begin() + 3240));
  // Index 541 is C's last vertex.
  EXPECT_EQ(store.object_vertices[541].y, model_c_vertices[541].y);
}

}  // namespace

}  // namespace zelto
