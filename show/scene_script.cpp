// scene_script.cpp: the eight scenes in order, each ending at its point in the music, and the final hold.
#include "show/scene_script.h"

#include <array>

#include "show/music_sync.h"
#include "show/scenes.h"
#include "show/script_state.h"

namespace zelto {

void play_scene(int16_t number, const show_pages& pages) {
  static constexpr std::array<void (*)(const show_pages&), 8> scenes{
      play_first_picture, play_second_picture, play_gouraud_scene,  play_env_mapped_scene,
      play_copies_scene,  play_logo_scene,     play_backdrop_scene, play_finale};
  scenes.at(static_cast<size_t>(number - 1))(pages);
}

void run_scene_script(const show_pages& pages, int16_t first_scene) {
  if (first_scene == 1) script = script_state{};
  for (int16_t number = first_scene; number <= 8; ++number) play_scene(number, pages);
  // The finale's last frame stays on the screen until position 20.
  wait_for_music(20, 0);
}

}  // namespace zelto
