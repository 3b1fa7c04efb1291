// scene_script.h: the eight scenes, from the first picture to the final hold.
#pragma once

#include <cstdint>

namespace zelto {

// The two pages that demo_main owns and the scenes draw in.
struct show_pages {
  // The page in which each frame is composed.
  uint8_t* back_buffer;
  // The background picture copied into back_buffer at the start of each backdrop frame.
  uint8_t* backdrop_buffer;
};

// Runs scenes first_scene to 8 (from the state in which an uninterrupted run starts first_scene);
// returns with the music at position 20 or later.
void run_scene_script(const show_pages& pages, int16_t first_scene = 1);

// Plays scene `number`, 1 to 8, from its set-up to its end point in the music.
void play_scene(int16_t number, const show_pages& pages);

}  // namespace zelto
