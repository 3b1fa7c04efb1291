// projection_tests.cpp: perspective projection, depth keys in both face layouts, and the exact
// order the depth sort leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "geometry/object_store.h"
#include "geometry/projection.h"

namespace zelto {

namespace {

// The expected points fit the centre (160, 100) plus each coordinate times 256 divided by 255 - z,
// truncated toward zero. For (-100, 50, -1001) the divisor is 1256: -25600 / 1256 = -20.4 gives x
// 140, and 12800 / 1256 = 10.2 gives y 110. At z = -2, -256 / 257 gives 0 rather than -1, so both
// points land on 160.
TEST(projection, maps_to_the_page) {
  struct {
    vector3 world;
    screen_point screen;
  } cases[] = {
      {{0, 0, 0}, {160, 100}},         {{0, 0, 254}, {160, 100}},       {{0, 0, -30000}, {160, 100}},
      {{100, 0, -1}, {260, 100}},      {{-100, 50, -1001}, {140, 110}}, {{-1, -1, -1}, {159, 99}},
      {{100, -100, -2000}, {171, 89}}, {{1, 0, -2}, {160, 100}},        {{-1, 0, -2}, {160, 100}},
  };
  store.vertex_count = std::size(cases);
  for (size_t v = 0; v < std::size(cases); ++v) store.world_vertices[v] = cases[v].world;
  project_vertices();
  for (size_t v = 0; v < std::size(cases); ++v) {
    EXPECT_EQ(store.screen_points[v].x, cases[v].screen.x) << v;
    EXPECT_EQ(store.screen_points[v].y, cases[v].screen.y) << v;
  }
}

// A vertex in the eye's plane would divide by zero; it is projected as if one unit in front.
TEST(projection, a_vertex_in_the_eyes_plane_does_not_divide_by_zero) {
  store.vertex_count = 1;
  store.world_vertices[0] = {10, -3, 255};
  project_vertices();
  // The divisor 255 - 255 = 0 is used as 1, so each offset is multiplied by 256: 10 * 256 and -3 *
  // 256.
  EXPECT_EQ(store.screen_points[0].x, 160 + 2560);
  EXPECT_EQ(store.screen_points[0].y, 100 - 768);
}

// Each key is the sum of the face's three vertex z values. The fourth word of the four-word layout
// (64, 128 and 0 here) must not change it.
TEST(face_depth, is_the_same_for_three_and_four_word_faces) {
  const int16_t faces[][4] = {{0, 1, 2, 64}, {2, 3, 4, 128}, {4, 0, 3, 0}};
  const int16_t z[] = {-100, 20, -7, 32000, 900};
  store.vertex_count = 5;
  store.face_count = 3;
  for (int v = 0; v < 5; ++v) store.world_vertices[v] = {0, 0, z[v]};
  for (int f = 0; f < 3; ++f) std::copy_n(faces[f], 3, &store.face_list[3 * f]);
  compute_face_depth();
  const std::vector<int16_t> three(store.face_depth, store.face_depth + 3);
  // Filling the order with -1 makes the check below see only what the four-word pass writes.
  std::fill_n(store.face_order, 3, int16_t{-1});
  for (int f = 0; f < 3; ++f) std::copy_n(faces[f], 4, &store.face_list[4 * f]);
  compute_face_depth_4();
  EXPECT_EQ(std::vector<int16_t>(store.face_depth, store.face_depth + 3), three);
  // -7 + 32000 + 900 = 32893 wraps to 32893 - 65536 = -32643, and 900 - 100 + 32000 = 32800 wraps
  // to -32736.
  EXPECT_EQ(three, (std::vector<int16_t>{-87, -32643, -32736}));  // sums cut to 16 bits
  EXPECT_EQ(std::vector<int16_t>(store.face_order, store.face_order + 3), (std::vector<int16_t>{0, 1, 2}));
}

// Loads the keys into face_depth with the identity order, sorts the whole range and returns the
// resulting order. sort_faces takes inclusive bounds, hence size - 1.
std::vector<int16_t> sorted_order(const std::vector<int16_t>& keys) {
  std::copy(keys.begin(), keys.end(), store.face_depth);
  std::iota(store.face_order, store.face_order + keys.size(), int16_t{0});
  sort_faces(0, static_cast<int16_t>(keys.size() - 1));
  return {store.face_order, store.face_order + keys.size()};
}

// Pins the exact permutation, even for equal keys, where the result is not the input order: three
// equal keys end as 1, 0, 2. Keys sort ascending, so {3, 1, 2} gives faces 1, 2, 0.
TEST(sort_faces, ties_end_in_the_originals_order) {
  struct {
    std::vector<int16_t> keys, order;
  } cases[] = {
      {{5, 5, 5}, {1, 0, 2}},
      {{5, 5, 5, 5}, {2, 3, 0, 1}},
      {{3, 1, 2}, {1, 2, 0}},
      {{10, -20, 10, -20, 0}, {1, 3, 4, 0, 2}},
      {{7}, {0}},
  };
  for (const auto& c : cases) EXPECT_EQ(sorted_order(c.keys), c.order);
}

TEST(sort_faces, empty_ranges_are_left_alone) {
  store.face_depth[0] = 9;
  store.face_order[0] = 4;
  // A last index below the first is an empty range, and the call must return without reading or
  // writing either array.
  sort_faces(0, -1);
  sort_faces(3, 2);
  EXPECT_EQ(store.face_depth[0], 9);
  EXPECT_EQ(store.face_order[0], 4);
}

TEST(sort_faces, sorts_and_permutes) {
  std::mt19937 random(7);
  for (int trial = 0; trial < 50; ++trial) {
    const int count = 1 + static_cast<int>(random() % max_faces);
    // Counts run from 1 to max_faces. Odd trials draw keys from -30 to 29, which forces many
    // duplicates; even trials draw them from -30000 to 29999.
    const int spread = trial % 2 ? 30 : 30000;
    std::vector<int16_t> keys(static_cast<size_t>(count));
    for (auto& k : keys) k = static_cast<int16_t>(static_cast<int>(random() % (2 * spread)) - spread);
    const std::vector<int16_t> order = sorted_order(keys);
    ASSERT_TRUE(std::is_sorted(store.face_depth, store.face_depth + count));
    std::vector<int16_t> seen = order;
    std::sort(seen.begin(), seen.end());
    for (int k = 0; k < count; ++k) {
      ASSERT_EQ(seen[static_cast<size_t>(k)], k);
      // Each key must still belong to the face it was loaded for, so the two arrays are swapped
      // together.
      ASSERT_EQ(store.face_depth[k], keys[static_cast<size_t>(order[static_cast<size_t>(k)])]);
    }
  }
}

// Sorting a sub-range touches nothing outside it.
TEST(sort_faces, stays_inside_its_range) {
  // The end keys 50 and -50 would move to the other ends if the sort reached past index 1 or 4.
  const std::vector<int16_t> keys = {50, 9, 8, 7, 6, -50};
  std::copy(keys.begin(), keys.end(), store.face_depth);
  std::iota(store.face_order, store.face_order + 6, int16_t{0});
  sort_faces(1, 4);
  EXPECT_EQ(std::vector<int16_t>(store.face_depth, store.face_depth + 6),
            (std::vector<int16_t>{50, 6, 7, 8, 9, -50}));
  EXPECT_EQ(std::vector<int16_t>(store.face_order, store.face_order + 6),
            (std::vector<int16_t>{0, 4, 3, 2, 1, 5}));
}

}  // namespace

}  // namespace zelto
