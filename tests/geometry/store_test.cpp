// store_test.cpp: the store's start values and the five loaders.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "geometry/loaders.h"
#include "geometry/models.h"
#include "geometry/object_store.h"

namespace {

// face_list as the program starts, copied before any test loads a model.
const std::vector<int16_t> start_face_list(face_list, face_list + face_list_words);
// The counts are captured along with the face list, before any test loads a model.
const int16_t start_counts[2] = {vertex_count, face_count};

// The start state is 270 vertices and 516 three-word faces. Every index in those 1548 words is
// below 270, and every later word is zero.
TEST(Store, StartsHoldingModelAsFacesAndCounts) {
  EXPECT_EQ(start_counts[0], 270);
  EXPECT_EQ(start_counts[1], 516);
  EXPECT_TRUE(std::all_of(start_face_list.begin() + 3 * 516, start_face_list.end(),
                          [](int16_t w) { return w == 0; }));
  EXPECT_TRUE(std::all_of(start_face_list.begin(), start_face_list.begin() + 3 * 516,
                          [](int16_t w) { return w >= 0 && w < 270; }));
}

// Restores the start values, so that load_model_a sees what it relies on.
void reset_store() {
  // Earlier tests leave another model's faces and counts in place, so these three globals are put
  // back first.
  std::copy(start_face_list.begin(), start_face_list.end(), face_list);
  vertex_count = start_counts[0];
  face_count = start_counts[1];
}

TEST(Loaders, ModelAKeepsTheStartFacesAndCounts) {
  reset_store();
  load_model_a();
  EXPECT_EQ(vertex_count, 270);
  EXPECT_EQ(face_count, 516);
  EXPECT_TRUE(std::equal(model_a_vertices, model_a_vertices + 270, object_vertices,
                         [](vector3 a, vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }));
  // The whole face list, zeros included, must match the start, so load_model_a leaves every face
  // word as it was.
  EXPECT_TRUE(std::equal(start_face_list.begin(), start_face_list.end(), face_list));
}

// Loaded after a larger model, A copies no more than its own 270 vertices.
TEST(Loaders, ModelAAfterALargerModelReadsNoFurther) {
  // C has 542 vertices, so slot 300 first holds one of them and then a sentinel that A must not
  // overwrite.
  load_model_c();
  object_vertices[300] = {1, 2, 3};
  load_model_a();
  EXPECT_EQ(object_vertices[300].x, 1);
  EXPECT_EQ(object_vertices[269].x, model_a_vertices[269].x);
}

TEST(Loaders, ModelDIsFourCopies) {
  load_model_d();
  EXPECT_EQ(vertex_count, 240);
  EXPECT_EQ(face_count, 480);
  // Copy k of D's 60 vertices sits at 60k. Its 360 face words (120 faces of three words) sit at
  // 360k with every index raised by 60k, so in copy 2 index 5 reads 125.
  for (int k = 0; k < 4; ++k) {
    for (int i = 0; i < 60; ++i) {
      EXPECT_EQ(object_vertices[60 * k + i].z, model_d_vertices[i].z);
    }
    for (int j = 0; j < 360; ++j)
      ASSERT_EQ(face_list[360 * k + j], model_d_faces[j] + 60 * k) << k << " " << j;
  }
}

TEST(Loaders, LaterLoadsOverwriteOnlyTheirOwnWords) {
  load_model_b();
  EXPECT_EQ(vertex_count, 136);
  EXPECT_EQ(face_count, 204);
  // 816 words for 204 faces is four words a face, as is E's 3728 for 932; C's 3240 for 1080 is
  // three.
  EXPECT_TRUE(std::equal(model_b_faces, model_b_faces + 816, face_list));
  load_model_e();
  EXPECT_EQ(vertex_count, 494);
  EXPECT_EQ(face_count, 932);
  EXPECT_TRUE(std::equal(model_e_faces, model_e_faces + 3728, face_list));
  load_model_c();
  EXPECT_EQ(vertex_count, 542);
  EXPECT_EQ(face_count, 1080);
  EXPECT_TRUE(std::equal(model_c_faces, model_c_faces + 3240, face_list));
  EXPECT_TRUE(std::equal(model_e_faces + 3240, model_e_faces + 3728, face_list + 3240));
  EXPECT_EQ(object_vertices[541].y, model_c_vertices[541].y);
}

}  // namespace
