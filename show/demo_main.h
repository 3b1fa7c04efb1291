// demo_main.h: the whole life of the show: start-up, the scene script, shutdown.
#pragma once

#include <cstdint>

#include "show/steering.h"

namespace zelto {

// The two files the show is given; the program itself always uses these names.
struct show_files {
  const char* data_file_name = "zelto.dat";
  const char* module_file_name = "zeltomod.s3m";
  // Where the data file was looked for: a line said before "Cannot open demo datafile." when it
  // cannot be opened; null for none.
  const char* data_file_search = nullptr;
};

// The sign-off, printed last, without a line end.
inline constexpr const char* sign_off = "Haldorn - Vimmelkoor...";

// What happens when the scene script has run to its end.
enum class show_repeat : uint8_t {
  once,           // shutdown and the sign-off
  until_stopped,  // the show starts again from its first picture, until the window is closed or a stop
                  // signal comes; then shutdown and the sign-off, once
};

// Runs the show from the program's start (see reset_to_program_start), so that it can be run again
// in the same process; returns the program's exit status. Music kit failures propagate as
// music_kit_error or music_kit_shutdown_error (see run_show).
// With `steering`, the show starts at its first scene and follows the viewer's commands (see
// play_steered_show); without, it plays as it always has.
int demo_main(const show_files& files, show_repeat repeat = show_repeat::once,
              const show_steering* steering = nullptr);

// demo_main with the kit's failures reported ("MIDAS Error: ...") and turned into status 1.
int run_show(const show_files& files, show_repeat repeat = show_repeat::once,
             const show_steering* steering = nullptr);

}  // namespace zelto
