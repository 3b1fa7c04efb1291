// scene_starts.cpp: the rehearsal that finds each scene's start state, and the entry into one.
#include "show/scene_starts.h"

#include <algorithm>

#include "display/page.h"
#include "display/rehearsal.h"
#include "platform/platform.h"
#include "show/data_file.h"

namespace zelto {

namespace {

// The rehearsal's clock in force for as long as it runs, the window showing what it showed before.
struct rehearsal_in_force {
  // Turns the rehearsal clock on at zero and points the steering at the song, so that poll_music
  // and the waits read the song's rows instead of the music kit; the screen and DAC are copied
  // here so the first scene start has a shown picture.
  rehearsal_in_force(const std::vector<song_row>& song, int64_t song_end_ns) {
    rehearsal.on = true;
    rehearsal.now_ns = 0;
    std::copy_n(screen, page_size, rehearsal.shown_screen.begin());
    std::copy_n(display.dac, palette_bytes, rehearsal.shown_dac.begin());
    steered.rehearsal_song = &song;
    steered.rehearsal_song_end_ns = song_end_ns;
  }
  rehearsal_in_force(const rehearsal_in_force&) = delete;
  rehearsal_in_force& operator=(const rehearsal_in_force&) = delete;
  // Runs on every way out of the rehearsal, including exceptions other than song_ran_out, so later
  // runs read the music kit again.
  ~rehearsal_in_force() {
    rehearsal.on = false;
    steered.rehearsal_song = nullptr;
  }
};

// Every layer is copied by value, with the data file's read position and the rehearsal clock, so
// that a later entry needs nothing from the rehearsal.
std::unique_ptr<scene_start> take_scene_start(int16_t scene, const show_pages& pages) {
  auto start = std::make_unique<scene_start>();
  start->scene = scene;
  start->time_ns = rehearsal.now_ns;
  start->data_offset = std::ftell(data_file);
  start->store = store;
  start->view = view;
  start->spans = spans;
  start->pictures = pictures;
  start->display = display;
  start->script = script;
  start->blocks = blocks;
  start->music_sync = music_sync;
  std::copy_n(pages.back_buffer, page_size, start->back_buffer);
  std::copy_n(pages.backdrop_buffer, page_size, start->backdrop_buffer);
  std::copy_n(rehearsal.shown_screen.begin(), page_size, start->shown_screen);
  std::copy_n(rehearsal.shown_dac.begin(), palette_bytes, start->shown_dac);
  return start;
}

}  // namespace

scene_starts rehearse_scene_starts(const show_pages& pages, const std::vector<song_row>& song,
                                   int64_t song_end_ns) {
  const rehearsal_in_force in_force(song, song_end_ns);
  scene_starts starts;
  // The same reset that run_scene_script makes for scene 1.
  script = script_state{};
  try {
    for (int16_t scene = 1; scene <= scene_count; ++scene) {
      // Each start is taken before its scene is played; scene 8's start is kept but the scene
      // itself is not played, as nothing after it is needed.
      starts.push_back(take_scene_start(scene, pages));
      if (scene < scene_count) play_scene(scene, pages);
    }
  } catch (const song_ran_out&) {
    // The scenes after the song's end are never reached.
  }
  return starts;
}

void enter_scene_start(const scene_start& start, const show_pages& pages) {
  store = start.store;
  view = start.view;
  spans = start.spans;
  pictures = start.pictures;
  display = start.display;
  script = start.script;
  blocks = start.blocks;
  music_sync = start.music_sync;
  std::copy_n(start.back_buffer, page_size, pages.back_buffer);
  std::copy_n(start.backdrop_buffer, page_size, pages.backdrop_buffer);
  // Put back so that the scene's chunk reads get the same bytes they got in the rehearsal.
  std::fseek(data_file, start.data_offset, SEEK_SET);
  platform_present(start.shown_screen, start.shown_dac);
}

}  // namespace zelto
