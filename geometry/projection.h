// projection.h: perspective projection to the page and back-to-front ordering of the faces.
#pragma once

#include <cstdint>

namespace zelto {

// screen_points from world_vertices: eye at z = 255 looking toward -z, scale 256, centre (160, 100).
void project_vertices();

// face_depth[f] = sum of the world z of face f's vertices, and face_order = 0, 1, 2, ...
// For three-word faces, and for four-word faces (_4).
void compute_face_depth();
void compute_face_depth_4();

// Sorts face_depth[lo..hi] ascending, moving face_order along, by the original's exact quicksort.
void sort_faces(int16_t lo, int16_t hi);

}  // namespace zelto
