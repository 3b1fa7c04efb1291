// scene_progress.h: the script's progress, kept in the script's state for the tools and tests that
// follow the show.
#pragma once

#include <cstdint>

#include "show/script_state.h"

namespace zelto {

// Marks the start of scene `number` (the first of the show resets the count of frames).
void begin_scene(int16_t number);

// Ends a frame: the composed page is copied to the screen.
void show_frame(const uint8_t* composed);

}  // namespace zelto
