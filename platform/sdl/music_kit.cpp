// music_kit.cpp: the music kit over libxmp and the audio output. The row reported is the one
// being heard, looked up from the mixed ticks and the output's progress.
#include <algorithm>
#include <memory>
#include <string>

#include "platform/music.h"
#include "platform/sdl/heard_clock.h"
#include "platform/sdl/sdl_state.h"
#include "platform/sdl/show_clock.h"
#include "platform/sdl/sound_request.h"
#include "platform/sdl/sound_settings.h"
#include "platform/xmp/kit_module.h"
#include "platform/xmp/module_player.h"
#include "platform/xmp/music_stream.h"

using zelto::sdl::state;

namespace {

// A wait on the next row looks again no sooner than this, should the output be late.
constexpr int64_t shortest_sleep_ns = 500'000;

// Shuts down what the kit started, so that the program can end right after the error.
[[noreturn]] void fail(const std::string& message) {
  zelto::sdl::kit_state& kit = state().kit;
  if (kit.initialised) state().audio.close();
  kit.initialised = false;
  if (kit.playing != nullptr) kit.playing->player.stop();
  kit.playing = nullptr;
  throw music_kit_error(message);
}

}  // namespace

sound_settings& kit_settings() { return state().kit.settings; }

const sound_request& current_sound_request() { return state().options.sound; }

void music_set_defaults() {
  const sound_request& request = current_sound_request();
  sound_settings& settings = state().kit.settings;
  settings = sound_settings{};
  settings.no_sound = request.no_sound;
  if (request.device) settings.device_name = *request.device;
  if (request.rate) settings.rate = *request.rate;
  state().kit.playing = nullptr;
  state().kit.info = {0, 0};
}

void music_init() {
  state().audio.open(state().kit.settings);
  state().kit.initialised = true;
}

music_module* music_load_module(const char* file_name) {
  auto module = std::make_unique<music_module>();
  const std::string error = module->player.load(file_name);
  if (!error.empty()) fail(error);
  return module.release();
}

// Extra channels (for sound effects besides the music) are not offered; the show asks for none.
void music_play_module(music_module* module, int) {
  zelto::sdl::kit_state& kit = state().kit;
  if (module == nullptr) fail("No module to play");
  if (!kit.initialised) fail("The sound system is not initialised");
  if (kit.playing != nullptr) music_stop_module(kit.playing);
  const std::string error = module->player.start(state().audio.format());
  if (!error.empty()) fail(error);
  kit.stream.start(&module->player, state().audio.queued_frames());
  kit.info = {0, 0};
  kit.playing = module;
  restart_show_clock();
  state().audio.start(&kit.stream);
}

void music_get_info(music_info** result) {
  zelto::sdl::kit_state& kit = state().kit;
  if (kit.playing != nullptr) {
    const heard_row row = kit.stream.row_heard_at(steady_now_ns());
    kit.info = {row.position, row.row};
  }
  *result = &kit.info;
}

int64_t heard_row_start_steady_ns() {
  const zelto::sdl::kit_state& kit = state().kit;
  if (kit.playing == nullptr) return 0;
  return kit.stream.clock().time_of_sample(kit.stream.row_heard_at(steady_now_ns()).first_sample);
}

void music_wait_next_row(int64_t timeout_ns) {
  const int64_t deadline = steady_now_ns() + timeout_ns;
  const music_module* playing = state().kit.playing;
  const music_stream& stream = state().kit.stream;
  if (playing == nullptr) {
    sleep_until_steady_ns(deadline);
    return;
  }
  const int64_t row_start = stream.row_heard_at(steady_now_ns()).first_sample;
  for (;;) {
    const int64_t now = steady_now_ns();
    if (now >= deadline || stream.row_heard_at(now).first_sample != row_start) return;
    // Until the next row is heard, or, when it is not mixed yet, until the output needs more.
    const int64_t wake = stream.next_row_time(now).value_or(stream.output_end_time());
    sleep_until_steady_ns(std::min(deadline, std::max(wake, now + shortest_sleep_ns)));
  }
}

void music_stop_module(music_module* module) {
  check_module(module, "Stopping the module");
  if (module != state().kit.playing) return;
  state().audio.stop();
  module->player.stop();
  state().kit.playing = nullptr;
}

void music_free_module(music_module* module) {
  check_module(module, "Freeing the module");
  if (module == state().kit.playing) music_stop_module(module);
  delete module;
}

void music_close() {
  zelto::sdl::kit_state& kit = state().kit;
  if (kit.playing != nullptr) music_stop_module(kit.playing);
  if (kit.initialised) state().audio.close();
  kit.initialised = false;
}
