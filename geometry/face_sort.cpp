// face_sort.cpp: the original's quicksort of the depth keys. Its exact exchanges decide the order of faces
// with equal keys, and so which of two is painted last; they are reproduced one for one, found with few
// branches: a partition lists where its two scans stop, and ranges of up to five take their result from
// tables.
#include <algorithm>
#include <array>
#include <utility>

#include "geometry/object_store.h"
#include "geometry/projection.h"

namespace zelto {

namespace {

// The sort's working space, in the store.
constexpr face_sort_scratch& scratch = store.sort_scratch;

constexpr int32_t pack_entry(int16_t key, int16_t face) {
  return int32_t{key} * 65536 | static_cast<uint16_t>(face);
}
constexpr int16_t entry_key(int32_t entry) { return static_cast<int16_t>(entry >> 16); }
constexpr int16_t entry_face(int32_t entry) { return static_cast<int16_t>(entry); }

// The quicksort written plainly, on any keys, for the tables below.
template <typename Key>
constexpr void quicksort_steps(Key* keys, uint8_t* order, int lo, int hi) {
  if (hi <= lo) return;
  const Key pivot = keys[(lo + hi) / 2];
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
  if (lo < j) quicksort_steps(keys, order, lo, j);
  if (i < hi) quicksort_steps(keys, order, i, hi);
}

// The quicksort compares keys only, so its result on a short range depends only on each key's rank (how many
// keys of the range are smaller). Indexed by the ranks as the digits of a base-N number, lowest first: for
// each position of the sorted range, the position it came from.
template <int N>
constexpr int rank_patterns = [] {
  int count = 1;
  for (int x = 0; x < N; ++x) count *= N;
  return count;
}();

template <int N>
constexpr auto make_small_table() {
  std::array<std::array<uint8_t, N>, rank_patterns<N>> table{};
  for (int pattern = 0; pattern < rank_patterns<N>; ++pattern) {
    int ranks[N]{};
    uint8_t order[N]{};
    for (int x = 0, rest = pattern; x < N; ++x, rest /= N) {
      ranks[x] = rest % N;
      order[x] = static_cast<uint8_t>(x);
    }
    quicksort_steps(ranks, order, 0, N - 1);
    for (int x = 0; x < N; ++x) table[pattern][x] = order[x];
  }
  return table;
}

constexpr auto sorted_3 = make_small_table<3>();
constexpr auto sorted_4 = make_small_table<4>();
constexpr auto sorted_5 = make_small_table<5>();

template <int N, const auto& table>
void sort_small(int lo) {
  int32_t entries[N];
  std::copy_n(scratch.entries + lo, N, entries);
  int pattern = 0;
  for (int x = 0, weight = 1; x < N; ++x, weight *= N) {
    int rank = 0;
    for (int y = 0; y < N; ++y) rank += entry_key(entries[y]) < entry_key(entries[x]);
    pattern += rank * weight;
  }
  for (int x = 0; x < N; ++x) scratch.entries[lo + x] = entries[table[pattern][x]];
}

// Two entries: the scans meet on the first, and an exchange happens unless the second key is larger.
void sort_two(int lo) {
  const int32_t first = scratch.entries[lo], second = scratch.entries[lo + 1];
  const bool exchange = entry_key(second) <= entry_key(first);
  scratch.entries[lo] = exchange ? second : first;
  scratch.entries[lo + 1] = exchange ? first : second;
}

void sort_range(int lo, int hi) {
  switch (hi - lo + 1) {
    case 2:
      return sort_two(lo);
    case 3:
      return sort_small<3, sorted_3>(lo);
    case 4:
      return sort_small<4, sorted_4>(lo);
    case 5:
      return sort_small<5, sorted_5>(lo);
    default:
      break;
  }
  const int32_t below = pack_entry(entry_key(scratch.entries[(lo + hi) / 2]), 0);  // least entry >= the pivot
  const int32_t above = below | 0xffff;  // largest entry <= the pivot
  uint16_t* left_end = scratch.left_stops;
  uint16_t* right_end = scratch.right_stops;
  for (int x = lo; x <= hi; ++x) {
    const int32_t entry = scratch.entries[x];
    *left_end = static_cast<uint16_t>(x);
    left_end += entry >= below;
    *right_end = static_cast<uint16_t>(x);
    right_end += entry <= above;
  }
  // The k-th exchange takes the k-th left stop and the k-th right stop from the top, for as long as the left
  // one lies before the right one: up to there, both scans pass only entries that no exchange has touched.
  const int left_count = static_cast<int>(left_end - scratch.left_stops);
  const int right_count = static_cast<int>(right_end - scratch.right_stops);
  const uint16_t* right_from_top = right_end - 1;  // right_from_top[-k]
  const int pairs = std::min(left_count, right_count);
  int k = 0;
  while (k < pairs && scratch.left_stops[k] < right_from_top[-k]) {
    std::swap(scratch.entries[scratch.left_stops[k]], scratch.entries[right_from_top[-k]]);
    ++k;
  }
  int i = lo, j = hi;
  if (k > 0) {
    i = scratch.left_stops[k - 1] + 1;
    j = right_from_top[-(k - 1)] - 1;
  }
  // The last round, if the loop goes on: a scan that finds no stop left between i and j halts on the entry
  // just exchanged beyond j (or before i); the stops now meet, so this round ends the loop either way.
  if (i < j) {
    const int left = k < left_count && scratch.left_stops[k] <= j ? scratch.left_stops[k] : j + 1;
    const int right = k < right_count && right_from_top[-k] >= i ? right_from_top[-k] : i - 1;
    i = left == right ? left + 1 : left;
    j = left == right ? right - 1 : right;
  }
  if (lo < j) sort_range(lo, j);
  if (i < hi) sort_range(i, hi);
}

}  // namespace

void sort_faces(int16_t lo, int16_t hi) {
  // With fewer than two entries there is nothing to do; for an empty range the pivot and the right scan
  // would read before the array.
  if (hi <= lo) return;
  for (int x = lo; x <= hi; ++x) scratch.entries[x] = pack_entry(store.face_depth[x], store.face_order[x]);
  sort_range(lo, hi);
  for (int x = lo; x <= hi; ++x) {
    store.face_depth[x] = entry_key(scratch.entries[x]);
    store.face_order[x] = entry_face(scratch.entries[x]);
  }
}

}  // namespace zelto
