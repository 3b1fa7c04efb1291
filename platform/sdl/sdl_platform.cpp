// sdl_platform.cpp: the SDL platform's one state object, made afresh at each opening, and its
// music kit's options: the command line's device and rate as the defaults, the terminal's set-up screen.
#include <memory>

#include "platform/platform.h"
#include "platform/sdl/config_screen.h"
#include "platform/sdl/heard_clock.h"
#include "platform/sdl/sdl_state.h"
#include "platform/sdl/terminal_guard.h"

namespace zelto::sdl {

namespace {

std::unique_ptr<platform_state> current;
// Whether the platform has been opened in this process: a stop that came before the first opening
// is the program's, and is kept.
bool opened_before = false;

xmp::kit_options kit_options(const sound_request& request) {
  xmp::kit_options options;
  options.defaults.no_sound = request.no_sound;
  if (request.device) options.defaults.device_name = *request.device;
  if (request.rate) options.defaults.rate = *request.rate;
  options.setup_screen = [request](sound_settings& settings) { return run_setup_screen(request, settings); };
  return options;
}

}  // namespace

platform_state::platform_state(const platform_options& opened_with)
    : options(opened_with), kit(kit_options(opened_with.sound), audio, clock) {}

platform_state& state() {
  if (!current) current = std::make_unique<platform_state>(platform_options{});
  return *current;
}

void take_stop_signals() { install_signal_handlers(); }

void open_platform(const platform_options& options) {
  if (current) platform_close_display();
  forget_terminal(opened_before);
  opened_before = true;
  current.reset();
  current = std::make_unique<platform_state>(options);
}

}  // namespace zelto::sdl

zelto::xmp::music_kit& zelto::xmp::platform_music_kit() { return sdl::state().kit; }

namespace zelto::sdl {

int64_t heard_row_start_steady_ns() {
  const xmp::music_stream* stream = state().kit.playing();
  if (stream == nullptr) return 0;
  return stream->clock().time_of_sample(stream->row_at(stream->heard_sample(steady_now_ns())).first_sample);
}

}  // namespace zelto::sdl
