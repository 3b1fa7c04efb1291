// steering.cpp: the show under a viewer's commands: each scene entered from its start state, the
// music put where it is at that state's time.
#include "show/steering.h"

#include <algorithm>

#include "display/display_state.h"
#include "display/presenter.h"
#include "display/rehearsal.h"
#include "show/demo_main.h"
#include "show/music_sync.h"
#include "show/scene_script.h"
#include "show/scene_starts.h"
#include "show/script_state.h"

namespace zelto {

steering_state steered;

namespace {

// The steering in force for as long as the show plays under it.
struct steering_in_force {
  explicit steering_in_force(const show_steering& steering) { steered = steering_state{&steering}; }
  steering_in_force(const steering_in_force&) = delete;
  steering_in_force& operator=(const steering_in_force&) = delete;
  ~steering_in_force() { steered = steering_state{}; }
};

void hold(bool held) {
  steered.paused = held;
  if (steered.steering->hold_music) steered.steering->hold_music(held);
}

}  // namespace

void follow_viewer() {
  const show_steering* steering = steered.steering;
  if (steering == nullptr || rehearsal.on || !steering->take_command) return;
  // A jump made while paused pauses again once the target's first picture is shown.
  if (steered.pause_at_scene != 0 && script.current_scene == steered.pause_at_scene &&
      !display.screen_dirty) {
    steered.pause_at_scene = 0;
    hold(true);
  }
  for (;;) {
    const std::optional<show_command> command = steering->take_command(steered.paused);
    if (!command) {
      if (!steered.paused) return;
      check_for_stop();
      continue;
    }
    if (command->what == show_command::kind::go_to_scene) throw scene_jump{command->scene};
    steered.pause_at_scene = 0;
    hold(!steered.paused);
  }
}

void play_steered_show(const show_pages& pages, const show_steering& steering, show_repeat repeat) {
  const steering_in_force in_force(steering);
  const scene_starts starts = rehearse_scene_starts(pages, steering.song, steering.song_end_ns);
  // A scene that the song ends before is never reached: the show starts at the last one it reaches.
  auto scene = static_cast<int16_t>(std::min<size_t>(steering.first_scene, starts.size()));
  for (;;) {
    try {
      const scene_start& start = *starts[static_cast<size_t>(scene - 1)];
      steering.seek_music(start.time_ns);
      enter_scene_start(start, pages);
      run_scene_script(pages, scene);
      if (repeat == show_repeat::once) return;
      check_for_stop();
      scene = 1;
    } catch (const scene_jump& jump) {
      if (static_cast<size_t>(jump.scene) > starts.size()) continue;
      if (steered.paused) {
        steered.pause_at_scene = jump.scene;
        hold(false);
      }
      scene = jump.scene;
    }
  }
}

}  // namespace zelto
