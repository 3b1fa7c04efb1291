// music_kit.cpp: the music kit over libxmp and the audio output. The row reported is the one
// being heard, looked up from the mixed ticks and the output's progress.
#include <algorithm>
#include <memory>
#include <string>

#include "platform/music.h"
#include "platform/sdl/audio_output.h"
#include "platform/sdl/heard_clock.h"
#include "platform/sdl/show_clock.h"
#include "platform/sdl/sound_request.h"
#include "platform/sdl/sound_settings.h"
#include "platform/xmp/kit_module.h"
#include "platform/xmp/module_player.h"
#include "platform/xmp/music_stream.h"

namespace {

// The kit's settings.
sound_settings settings;
// What the command line asked of them.
sound_request request;
// Whether music_init has opened the output (and music_close not yet closed it).
bool initialised = false;
// The module being played, if any.
music_module* playing = nullptr;
// The mixed music on its way to the output.
music_stream stream;
// The record music_get_info hands out.
music_info info;
// A wait on the next row looks again no sooner than this, should the output be late.
constexpr int64_t shortest_sleep_ns = 500'000;

// Shuts down what the kit started, so that the program can end right after the error.
[[noreturn]] void fail(const std::string& message) {
  if (initialised) close_audio_output();
  initialised = false;
  if (playing != nullptr) playing->player.stop();
  playing = nullptr;
  throw music_kit_error(message);
}

}  // namespace

sound_settings& kit_settings() { return settings; }

void set_sound_request(const sound_request& asked) { request = asked; }

const sound_request& current_sound_request() { return request; }

void music_set_defaults() {
  settings = sound_settings{};
  settings.no_sound = request.no_sound;
  if (request.device) settings.device_name = *request.device;
  if (request.rate) settings.rate = *request.rate;
  playing = nullptr;
  info = {0, 0};
}

void music_init() {
  open_audio_output(settings);
  initialised = true;
}

music_module* music_load_module(const char* file_name) {
  auto module = std::make_unique<music_module>();
  const std::string error = module->player.load(file_name);
  if (!error.empty()) fail(error);
  return module.release();
}

// Extra channels (for sound effects besides the music) are not offered; the show asks for none.
void music_play_module(music_module* module, int) {
  if (module == nullptr) fail("No module to play");
  if (!initialised) fail("The sound system is not initialised");
  if (playing != nullptr) music_stop_module(playing);
  const std::string error = module->player.start(audio_output_format());
  if (!error.empty()) fail(error);
  stream.start(&module->player, audio_output_queued_frames());
  info = {0, 0};
  playing = module;
  restart_show_clock();
  start_audio_output(&stream);
}

void music_get_info(music_info** result) {
  if (playing != nullptr) {
    const heard_row row = stream.row_heard_at(steady_now_ns());
    info = {row.position, row.row};
  }
  *result = &info;
}

int64_t heard_row_start_steady_ns() {
  if (playing == nullptr) return 0;
  return stream.clock().time_of_sample(stream.row_heard_at(steady_now_ns()).first_sample);
}

void music_wait_next_row(int64_t timeout_ns) {
  const int64_t deadline = steady_now_ns() + timeout_ns;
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
  if (module != playing) return;
  stop_audio_output();
  module->player.stop();
  playing = nullptr;
}

void music_free_module(music_module* module) {
  check_module(module, "Freeing the module");
  if (module == playing) music_stop_module(module);
  delete module;
}

void music_close() {
  if (playing != nullptr) music_stop_module(playing);
  if (initialised) close_audio_output();
  initialised = false;
}
