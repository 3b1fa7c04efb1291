// sdl_platform.h: the SDL platform as a program opens it: the options it runs with, handed over
// once, before the show starts. Each opening starts from the state of a program just started.
#pragma once

#include "platform/sdl/sound_request.h"
#include "platform/sdl/window_options.h"

namespace zelto::sdl {

struct platform_options {
  window_options window{};
  sound_request sound{};
};

// Called first thing by a program: from then on a stop signal (SIGTERM, SIGHUP, SIGINT) is a
// request to stop, which the first opening keeps.
void take_stop_signals();

// Closes whatever an earlier opening left open (the window, the sound device) and starts afresh.
void open_platform(const platform_options& options);

}  // namespace zelto::sdl
