// scene_progress.h: where the script has got to, for the tools and tests that follow the show.
#pragma once

#include <cstdint>

// The scene being played, 1 to 8; 0 before the first.
extern int16_t current_scene;

// Frames of the 3D scenes copied to the screen since the show began; each present of the screen
// from a frame's copy until the next frame's sees that frame's number.
extern int32_t frames_drawn;

// Marks the start of scene `number` (the first of the show resets the count of frames).
void begin_scene(int16_t number);

// Ends a frame: back_buffer is copied to the screen.
void show_frame();
