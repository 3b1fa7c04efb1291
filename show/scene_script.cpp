// scene_script.cpp: the scenes in order, each ending at its point in the music.
#include "show/scene_script.h"

#include "show/music_sync.h"

void run_scene_script() { wait_for_music(20, 0); }
