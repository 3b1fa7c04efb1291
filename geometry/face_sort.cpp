// face_sort.cpp: the original's quicksort of the depth keys. Its exact steps decide the order of
// faces with equal keys, and so which of two is painted last.
#include <utility>

#include "geometry/object_store.h"
#include "geometry/projection.h"

void sort_faces(int16_t lo, int16_t hi) {
  // With fewer than two entries there is nothing to do; for an empty range the pivot and the
  // right scan would read before the array.
  if (hi <= lo) return;
  int i = lo, j = hi;
  const int16_t pivot = face_depth[(lo + hi) / 2];
  do {
    while (face_depth[i] < pivot) ++i;
    while (face_depth[j] > pivot) --j;
    if (i <= j) {
      std::swap(face_depth[i], face_depth[j]);
      std::swap(face_order[i], face_order[j]);
      ++i;
      --j;
    }
  } while (i < j);
  if (lo < j) sort_faces(lo, static_cast<int16_t>(j));
  if (i < hi) sort_faces(static_cast<int16_t>(i), hi);
}
