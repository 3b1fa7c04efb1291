// web_main.cpp: the program's entry for the page: Play calls it with the sound set-up's choice,
// and it plays the show from the files the page put in the program's folder.
#include <emscripten.h>

#include <cstdio>

#include "platform/web/web_state.h"
#include "show/demo_main.h"

// clang-format off
// The terminal device hands the page whole lines only; the sign-off has no line end.
EM_JS(void, hand_over_last_line, (), {
  const stdout = FS.getStream(1);
  if (stdout && stdout.tty) stdout.tty.ops.flush(stdout.tty);
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE int web_play(int sound_on, int rate) {
  zelto::web::open_platform({sound_on != 0, rate});
  const int status = zelto::run_show(zelto::show_files{});
  std::fflush(stdout);
  hand_over_last_line();
  return status;
}
