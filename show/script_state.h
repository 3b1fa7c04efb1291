// script_state.h: the scene script's variables, shared by the scenes and carried from one to the next,
// and the angle convention that every scene follows.
#pragma once

#include <cstdint>

// First spin angle in degrees, advanced every frame.
extern int16_t angle_a;
// Second spin angle in degrees; the turning step of the flat-shaded copies.
extern int16_t angle_b;
// Orbit angle in degrees of the two orbiting scenes.
extern int16_t angle_c;
// Frames drawn since a scene's start, where a scene counts them.
extern int16_t frame_count;
// A scene's phase: 0, 1 or 2.
extern int16_t scene_state;
// Top-left corner of the badge on the page; only the backdrop scene moves it.
extern int16_t badge_x;
extern int16_t badge_y;

// Gives every variable its start value, as at the start of the show.
void reset_script_state();

// A scene that starts from rest: frame count, angles, phase, object position and orbit all zero.
void start_at_rest();

// Any angle in degrees reduced to 0..359: the truncating remainder, plus 360 when negative.
constexpr int16_t wrap_angle(int16_t v) {
  const int16_t r = static_cast<int16_t>(v % 360);
  return r < 0 ? static_cast<int16_t>(r + 360) : r;
}
