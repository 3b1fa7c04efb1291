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

// Runs scenes 1 to 8; returns with the music at position 20 or later.
void run_scene_script(const show_pages& pages);

}  // namespace zelto
