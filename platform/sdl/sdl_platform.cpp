// sdl_platform.cpp: the SDL platform's one state object, made afresh at each opening.
#include <memory>

#include "platform/music.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_state.h"
#include "platform/sdl/terminal_guard.h"

namespace zelto::sdl {

namespace {

std::unique_ptr<platform_state> current;

}  // namespace

platform_state& state() {
  if (!current) current = std::make_unique<platform_state>();
  return *current;
}

void open_platform(const platform_options& options) {
  music_close();
  platform_close_display();
  forget_terminal();
  current = std::make_unique<platform_state>();
  current->options = options;
}

}  // namespace zelto::sdl
