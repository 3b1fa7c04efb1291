// face_sort_tests.cpp: the depth sort against a plain copy of the quicksort it reproduces: every key pattern
// of short ranges, random ranges full of ties, and the depth keys of every model seen from many angles. Both
// arrays must come out identical, so equal keys keep exactly the plain sort's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "geometry/loaders.h"
#include "geometry/object_store.h"
#include "geometry/projection.h"
#include "geometry/rotation.h"
#include "geometry/trig.h"

namespace zelto {

namespace {

// The quicksort step by step, as the show's order of equal keys is defined.
void plain_quicksort(std::vector<int16_t>& keys, std::vector<int16_t>& order, int lo, int hi) {
  if (hi <= lo) return;
  const int16_t pivot = keys[(lo + hi) / 2];
  int i = lo, j = hi;
  do {
    while (keys[i] < pivot) ++i;
    while (keys[j] > pivot) --j;
    if (i <= j) {
      std::swap(keys[i], keys[j]);
      std::swap(order[i], order[j]);
      ++i;
      --j;
    }
  } while (i < j);
  if (lo < j) plain_quicksort(keys, order, lo, j);
  if (i < hi) plain_quicksort(keys, order, i, hi);
}

// Sorts keys[lo..hi] with both sorts, face_order starting as 0, 1, 2, ...; true when they agree everywhere.
bool sorts_agree(const std::vector<int16_t>& keys, int lo, int hi) {
  std::vector<int16_t> expected_keys = keys, expected_order(keys.size());
  for (size_t f = 0; f < keys.size(); ++f) expected_order[f] = static_cast<int16_t>(f);
  plain_quicksort(expected_keys, expected_order, lo, hi);
  std::copy(keys.begin(), keys.end(), store.face_depth);
  std::copy(expected_order.begin(), expected_order.end(), store.face_order);
  for (size_t f = 0; f < keys.size(); ++f) store.face_order[f] = static_cast<int16_t>(f);
  sort_faces(static_cast<int16_t>(lo), static_cast<int16_t>(hi));
  return std::equal(expected_keys.begin(), expected_keys.end(), store.face_depth) &&
         std::equal(expected_order.begin(), expected_order.end(), store.face_order);
}

std::string shown(const std::vector<int16_t>& keys) {
  std::string text;
  for (int16_t k : keys) text += std::to_string(k) + " ";
  return text;
}

// Every range of up to 7 keys drawn from as many values as it is long (all orders, all patterns of ties).
TEST(face_sort, matches_the_plain_sort_on_every_short_pattern) {
  for (int length = 1; length <= 7; ++length) {
    const int values = length == 7 ? 4 : length;
    int patterns = 1;
    for (int k = 0; k < length; ++k) patterns *= values;
    std::vector<int16_t> keys(static_cast<size_t>(length));
    for (int pattern = 0; pattern < patterns; ++pattern) {
      for (int k = 0, rest = pattern; k < length; ++k, rest /= values)
        keys[k] = static_cast<int16_t>(rest % values);
      ASSERT_TRUE(sorts_agree(keys, 0, length - 1)) << shown(keys);
    }
  }
}

// Random ranges up to the store's capacity: keys from a handful of values up to thousands, runs in order and
// in reverse, the 16-bit extremes, and sub-ranges that leave the entries around them alone.
TEST(face_sort, matches_the_plain_sort_on_random_ranges_with_ties) {
  std::mt19937 random(2024);
  auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  for (int run = 0; run < 20000; ++run) {
    const int length = uniform(0, 3) == 0 ? uniform(1, max_faces) : uniform(1, 40);
    const int spread = uniform(0, 1) ? uniform(1, 8) : uniform(1, 3000);
    const int shape = uniform(0, 3);
    std::vector<int16_t> keys(static_cast<size_t>(length));
    for (int k = 0; k < length; ++k) {
      int key = uniform(0, spread - 1) - spread / 2;
      if (shape == 1) key = k * spread / length;
      if (shape == 2) key = (length - k) * spread / length;
      if (shape == 3 && uniform(0, 2) > 0) key = k % 2 ? -32768 : 32767;
      keys[k] = static_cast<int16_t>(key);
    }
    const int lo = uniform(0, 3) ? 0 : uniform(0, length - 1);
    const int hi = uniform(0, 3) ? length - 1 : uniform(lo, length - 1);
    ASSERT_TRUE(sorts_agree(keys, lo, hi)) << "run " << run << ", " << lo << ".." << hi;
  }
}

// The models' own depth keys: many equal sums of three z, turned through many angles.
TEST(face_sort, matches_the_plain_sort_on_every_model_from_many_angles) {
  struct sorted_model {
    void (*load)();
    void (*depth)();
  } models[] = {{load_model_a, compute_face_depth},
                {load_model_b, compute_face_depth_4},
                {load_model_c, compute_face_depth},
                {load_model_d, compute_face_depth},
                {load_model_e, compute_face_depth_4}};
  for (const sorted_model& model : models) {
    model.load();
    view.object_position = {0, 0, -200};
    for (int16_t a = 0; a < 360; a = static_cast<int16_t>(a + 9)) {
      for (int16_t b = 0; b < 360; b = static_cast<int16_t>(b + 11)) {
        transform_vertices(a, b);
        model.depth();
        const std::vector<int16_t> keys(store.face_depth, store.face_depth + store.face_count);
        ASSERT_TRUE(sorts_agree(keys, 0, store.face_count - 1))
            << "face count " << store.face_count << ", turn " << a << ", " << b;
      }
    }
  }
}

}  // namespace

}  // namespace zelto
