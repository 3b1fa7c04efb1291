// view.h: how the current object is seen: the rotation last set, where the object stands, the
// orbit it is placed on, the light's measured length and the offsets of the frame copies.
#pragma once

#include <cstdint>

#include "geometry/vector.h"

namespace zelto {

// A turn about x by b followed by a turn about y by a, as table values and pre-rounded products.
struct rotation_record {
  int16_t sin_a, cos_a, sin_b, cos_b;
  int16_t sin_a_sin_b, sin_a_cos_b, cos_a_sin_b, cos_a_cos_b;
};

// A value-initialised view is the view as the program finds it.
struct view_state {
  // The current rotation, as the last operation set it.
  rotation_record rotation{};
  // The translation added to every rotated vertex.
  vector3 object_position{};
  // The vector that place_object turns into object_position.
  vector3 orbit_vector{0, 0, -1000};
  // Rounded-up length of light_vector (309), set by the measuring operations.
  uint16_t light_length = 0;
  // The z offset of each of the four copies of the frame model.
  int16_t copy_offsets[4]{};
};

// The one view of the show.
extern view_state view;

}  // namespace zelto
