// sdl_platform.cpp: the SDL platform's one state object, made afresh at each opening.
#include <memory>

#include "platform/music.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_state.h"
#include "platform/sdl/terminal_guard.h"

namespace zelto::sdl {

namespace {

std::unique_ptr<platform_state> current;
// Whether the platform has been opened in this process: a stop that came before the first opening
// is the program's, and is kept.
bool opened_before = false;

}  // namespace

platform_state& state() {
  if (!current) current = std::make_unique<platform_state>();
  return *current;
}

void take_stop_signals() { install_signal_handlers(); }

void open_platform(const platform_options& options) {
  music_close();
  platform_close_display();
  forget_terminal(opened_before);
  opened_before = true;
  current = std::make_unique<platform_state>();
  current->options = options;
}

}  // namespace zelto::sdl
