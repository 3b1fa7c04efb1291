// scene_script.cpp: the eight scenes in order, each ending at its point in the music, and the final hold.
#include "show/scene_script.h"

#include "show/music_sync.h"
#include "show/scenes.h"
#include "show/script_state.h"

namespace zelto {

void run_scene_script(const show_pages& pages) {
  script = script_state{};
  play_first_picture(pages);
  play_second_picture(pages);
  play_gouraud_scene(pages);
  play_env_mapped_scene(pages);
  play_copies_scene(pages);
  play_logo_scene(pages);
  play_backdrop_scene(pages);
  play_finale(pages);
  // The finale's last frame stays on the screen until position 20.
  wait_for_music(20, 0);
}

}  // namespace zelto
