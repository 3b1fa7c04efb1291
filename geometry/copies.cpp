// copies.cpp: turns and places the copies of the frame model, without the current rotation.
#include "geometry/copies.h"

#include "geometry/fixed.h"
#include "geometry/object_store.h"
#include "geometry/trig.h"
#include "geometry/view.h"

namespace zelto {

void place_copies(int16_t angle, int16_t first, int16_t end, int16_t k) {
  const int16_t s = sin_table[angle];
  const int16_t c = cos_table[angle];
  for (int i = first; i < end; ++i) {
    const vector3& v = store.object_vertices[i];
    vector3& w = store.world_vertices[i];
    w.x = wrap16(sar(mul32(c, v.x) - mul32(s, v.y), 10));
    w.y = wrap16(sar(mul32(s, v.x) + mul32(c, v.y), 10));
    w.z = add16(v.z, view.copy_offsets[k]);
  }
}

}  // namespace zelto
