// scene_starts.h: the state of every layer at the start of each scene, as an uninterrupted run at the
// nominal pace has it: taken once by a rehearsal of the show and kept, so that the show can go on
// from any scene exactly as it would have.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "display/display_state.h"
#include "geometry/object_store.h"
#include "geometry/view.h"
#include "raster/span_tables.h"
#include "show/memory_blocks.h"
#include "show/music_sync.h"
#include "show/scene_script.h"
#include "show/script_state.h"
#include "show/steering.h"

namespace zelto {

struct scene_start {
  int16_t scene;
  // The show clock, counted from the music's start.
  int64_t time_ns;
  // The data file's read position.
  long data_offset;
  // The core's state.
  object_store store;
  view_state view;
  span_tables spans;
  raster_pictures pictures;
  display_state display;
  script_state script;
  memory_blocks blocks;
  music_sync_state music_sync;
  // The show's two pages.
  uint8_t back_buffer[page_size];
  uint8_t backdrop_buffer[page_size];
  // What the window shows: the screen and the DAC at the last present.
  uint8_t shown_screen[page_size];
  uint8_t shown_dac[palette_bytes];
};

using scene_starts = std::vector<std::unique_ptr<scene_start>>;

// Plays the show from where start-up leaves it, showing nothing, on a clock of its own that follows
// `song` to its end at song_end_ns, and keeps the state at the start of each scene (the first is the state it
// is called in). Scenes the song ends before are missing. Leaves the core's state as the rehearsal left it.
scene_starts rehearse_scene_starts(const show_pages& pages, const std::vector<song_row>& song,
                                   int64_t song_end_ns);

// Puts every layer in the state of `start`, and shows what the window showed then. The music and the
// show clock are the caller's to put at start.time_ns first.
void enter_scene_start(const scene_start& start, const show_pages& pages);

}  // namespace zelto
