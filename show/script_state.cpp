// script_state.cpp: the scene script's variables and their start values.
#include "show/script_state.h"

#include "geometry/view.h"

namespace zelto {

script_state script;

void start_at_rest() {
  script.frame_count = 0;
  script.angle_a = 0;
  script.angle_b = 0;
  script.angle_c = 0;
  view.object_position = {0, 0, 0};
  view.orbit_vector = {0, 0, 0};
  script.scene_state = 0;
}

}  // namespace zelto
