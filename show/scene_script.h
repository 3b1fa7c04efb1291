// scene_script.h: the eight scenes, from the first picture to the final hold.
#pragma once

// Runs scenes 1 to 8; returns with the music at position 20 or later.
void run_scene_script();
