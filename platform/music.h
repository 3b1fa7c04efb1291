// music.h: the music kit, the show's only clock. It plays an S3M module in the
// background and reports the song order position and pattern row being heard.
// A failing operation throws music_kit_error; the program's entry point reports it.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// What the kit reports: both values change together, at the start of a row.
struct music_info {
  int16_t music_position;  // index in the song's order list, counted from 0
  int16_t music_row;       // row 0..63 of the pattern most recently started
};

struct music_module;  // a loaded module, owned by the kit

// A kit failure: "MIDAS Error: " + what() is printed once the terminal is restored.
struct music_kit_error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A failure while the kit shuts down ("FATAL MIDAS uninitialization failure: ").
struct music_kit_shutdown_error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

void music_set_defaults();
int music_config_screen();
void music_init();
music_module* music_load_module(const char* file_name);
void music_play_module(music_module* module, int extra_channels);
// Plays the module being played from the first row of order position `position`: the readings and
// the show clock start again there, and no sound mixed before is heard after.
void music_seek(int16_t position);
void music_get_info(music_info** info);
void music_stop_module(music_module* module);
void music_free_module(music_module* module);
void music_close();

// Blocks until the next row starts or timeout_ns passes, whichever is first, so that
// a wait on the music costs no processor time. A virtual clock moves to that row start.
void music_wait_next_row(int64_t timeout_ns);
