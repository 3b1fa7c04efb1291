// projection.cpp: perspective projection and depth keys.
#include "geometry/projection.h"

#include "geometry/fixed.h"
#include "geometry/object_store.h"

namespace zelto {

namespace {

// Eye distance along z and perspective scale.
constexpr int16_t eye_z = 255;
constexpr int32_t perspective = 256;
// Page centre.
constexpr int16_t centre_x = 160, centre_y = 100;

void face_depth_of(int words_per_face) {
  for (int f = 0; f < store.face_count; ++f) {
    const int16_t* face = &store.face_list[f * words_per_face];
    store.face_depth[f] = add16(add16(store.world_vertices[face[0]].z, store.world_vertices[face[1]].z),
                                store.world_vertices[face[2]].z);
  }
  for (int f = 0; f < store.face_count; ++f) store.face_order[f] = wrap16(f);
}

}  // namespace

void project_vertices() {
  for (int v = 0; v < store.vertex_count; ++v) {
    const vector3& w = store.world_vertices[v];
    int32_t d = sub16(w.z, eye_z);
    // A vertex in the eye's own plane has no projection; it is taken one unit in front of the
    // eye (far off the page) rather than dividing by zero.
    if (d == 0) d = -1;
    store.screen_points[v] = {add16(centre_x, wrap16(div_trunc(-perspective * w.x, d))),
                              add16(centre_y, wrap16(div_trunc(-perspective * w.y, d)))};
  }
}

void compute_face_depth() { face_depth_of(3); }
void compute_face_depth_4() { face_depth_of(4); }

}  // namespace zelto
