// steering.h: what lets a viewer steer the show: the scene it starts at, commands to pause it and
// to go to a scene, and what the music must do for them. Without it the show plays as it always
// has, from its first picture to its end.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zelto {

constexpr int16_t scene_count = 8;

// The start of a row of the song on the show clock, as a play from the song's start has it.
struct song_row {
  int64_t time_ns;
  int16_t position;
  int16_t row;
};

struct show_command {
  enum class kind { pause_or_resume, go_to_scene };
  kind what;
  int16_t scene = 0;  // go_to_scene: 1 to scene_count
};

struct show_steering {
  // The scene the show starts at, 1 to scene_count.
  int16_t first_scene = 1;
  // The song's rows from its start to where it ends or starts over, ascending: the rehearsal that
  // finds where each scene starts follows them.
  std::vector<song_row> song;
  // Where the song ends or starts over: the rehearsal goes no further.
  int64_t song_end_ns = 0;
  // The viewer's next command, if any; while the show is paused it waits for one. Not set: none come.
  std::function<std::optional<show_command>(bool paused)> take_command;
  // The music on from time_ns of a play from its start, and the show clock reading time_ns.
  std::function<void(int64_t time_ns)> seek_music;
  // The music held (true) or going on (false), with the show clock.
  std::function<void(bool held)> hold_music;
};

// Thrown from a reading of the music in a rehearsal that has gone past the song's end.
struct song_ran_out {};

// Thrown from a waiting point when the viewer goes to another scene.
struct scene_jump {
  int16_t scene;
};

struct steering_state {
  // The steering of the show that is playing, if any.
  const show_steering* steering = nullptr;
  bool paused = false;
  // The song that a rehearsal in progress follows, and where it ends.
  const std::vector<song_row>* rehearsal_song = nullptr;
  int64_t rehearsal_song_end_ns = 0;
  // After a jump made while paused: the scene at whose first shown picture the show pauses again.
  int16_t pause_at_scene = 0;
};

extern steering_state steered;

struct show_pages;
enum class show_repeat : uint8_t;

// The show played under `steering` from its scene first_scene, once or until stopped (each pass
// after the first from scene 1), the viewer's jumps taken at once. Returns with the music at
// position 20 or later.
void play_steered_show(const show_pages& pages, const show_steering& steering, show_repeat repeat);

// At a waiting point, after the picture is shown: takes the viewer's commands; while paused,
// waits for them. A jump throws scene_jump.
void follow_viewer();

}  // namespace zelto
