// scene_script.cpp: the eight scenes in order, each ending at its point in the music, and the final hold.
#include "show/scene_script.h"

#include "show/music_sync.h"
#include "show/scenes.h"
#include "show/script_state.h"

void run_scene_script() {
  reset_script_state();
  play_first_picture();
  play_second_picture();
  play_gouraud_scene();
  play_env_mapped_scene();
  play_copies_scene();
  play_logo_scene();
  play_backdrop_scene();
  play_finale();
  // The finale's last frame stays on the screen until position 20.
  wait_for_music(20, 0);
}
