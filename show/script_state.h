// script_state.h: the scene script's variables, shared by the scenes and carried from one to the next,
// where the script has got to, and the angle convention that every scene follows.
#pragma once

#include <cstdint>

namespace zelto {

struct script_state {
  // First spin angle in degrees, advanced every frame.
  int16_t angle_a = 0;
  // Second spin angle in degrees; the turning step of the flat-shaded copies.
  int16_t angle_b = 0;
  // Orbit angle in degrees of the two orbiting scenes.
  int16_t angle_c = 270;
  // Frames drawn since a scene's start, where a scene counts them.
  int16_t frame_count = 0;
  // A scene's phase: 0, 1 or 2.
  int16_t scene_state = 0;
  // Top-left corner of the badge on the page; only the backdrop scene moves it.
  int16_t badge_x = -64;
  int16_t badge_y = 2;
  // The scene being played, 1 to 8; 0 before the first.
  int16_t current_scene = 0;
  // Frames of the 3D scenes copied to the screen since the show began; each present of the screen
  // from a frame's copy until the next frame's sees that frame's number.
  int32_t frames_drawn = 0;
};

// The one script of the show.
extern script_state script;

// A scene that starts from rest: frame count, angles, phase, object position and orbit all zero.
void start_at_rest();

// Any angle in degrees reduced to 0..359: the truncating remainder, plus 360 when negative.
constexpr int16_t wrap_angle(int16_t v) {
  const int16_t r = static_cast<int16_t>(v % 360);
  return r < 0 ? static_cast<int16_t>(r + 360) : r;
}

}  // namespace zelto
