// script_state.cpp: the scene script's variables and their start values.
#include "show/script_state.h"

#include "geometry/rotation.h"

int16_t angle_a;
int16_t angle_b;
int16_t angle_c;
int16_t frame_count;
int16_t scene_state;
int16_t badge_x;
int16_t badge_y;

void reset_script_state() {
  angle_a = 0;
  angle_b = 0;
  angle_c = 270;
  frame_count = 0;
  scene_state = 0;
  badge_x = -64;
  badge_y = 2;
}

void start_at_rest() {
  frame_count = 0;
  angle_a = 0;
  angle_b = 0;
  angle_c = 0;
  object_position = {0, 0, 0};
  orbit_vector = {0, 0, 0};
  scene_state = 0;
}
