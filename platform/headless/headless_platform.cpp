// headless_platform.cpp: the headless platform and music kit. Calls are logged, what the show
// shows and the music mixes goes to the observer, and the clock is virtual: it moves when the
// show sleeps or waits for the music.
#include <cstdio>
#include <limits>
#include <memory>
#include <utility>

#include "platform/headless/headless.h"
#include "platform/headless/headless_music.h"
#include "platform/headless/virtual_clock.h"
#include "platform/music.h"
#include "platform/platform.h"

// A loaded module: a handle alone when the music is scripted.
struct music_module {
  std::unique_ptr<module_player> player;
};

namespace {

constexpr int64_t never_ns = std::numeric_limits<int64_t>::max();

// Everything one headless run of the show changes.
struct headless_run {
  virtual_clock clock;
  int64_t stop_ns = never_ns;  // when the user asks the show to end
  bool display_available = true;
  std::vector<std::string> log;
  headless_observer observer;

  headless_music music;
  music_info info{0, 0};    // the record music_get_info hands out
  int chosen_rate = 44100;  // the set-up screen's choice
  int mixing_rate = 44100;  // the kit's setting
  int64_t sound_lead_ns = 0;
};

// The run that the free functions of the platform and the music kit act on.
headless_run run;

void tell(const headless_event& event) {
  if (run.observer) run.observer(event);
}

void log_call(const char* name) { run.log.emplace_back(name); }

void hand_on_sound(std::span<const int16_t> samples) { tell(sound_mixed{samples}); }

// After the clock has moved: the music (if any plays) is mixed up to the clock and the lead.
void mix_to_clock() { run.music.mix_until(run.clock.now_ns() + run.sound_lead_ns, hand_on_sound); }

}  // namespace

void headless_reset() { run = headless_run{}; }

void headless_script_music(std::vector<headless_row_start> rows) { run.music.script(std::move(rows)); }

std::vector<headless_row_start> headless_regular_song(int positions, int64_t row_ns) {
  std::vector<headless_row_start> rows;
  for (int p = 0; p < positions; ++p)
    for (int r = 0; r < 64; ++r)
      rows.push_back({(p * 64 + r) * row_ns, static_cast<int16_t>(p), static_cast<int16_t>(r)});
  return rows;
}

void headless_set_display_available(bool available) { run.display_available = available; }

void headless_stop_at(int64_t time_ns) { run.stop_ns = time_ns; }

const std::vector<std::string>& headless_log() { return run.log; }

void headless_observe(headless_observer observer) { run.observer = std::move(observer); }

int64_t headless_time_ns() { return run.clock.now_ns(); }

void headless_choose_mixing_rate(int rate) { run.chosen_rate = rate; }

void headless_set_sound_lead_ns(int64_t lead_ns) { run.sound_lead_ns = lead_ns; }

music_info headless_music_at(int64_t time_ns) { return run.music.row_at(time_ns).value_or(music_info{0, 0}); }

void headless_seek_music(int64_t time_ns) {
  if (time_ns < run.clock.now_ns()) {
    const std::string error = run.music.restart();
    if (!error.empty()) throw music_kit_error(error);
    run.clock.restart();
  }
  platform_sleep_until_ns(time_ns);
}

bool headless_song_over() { return run.music.over(run.clock.now_ns()); }

bool platform_find_display() {
  if (!run.display_available) std::fputs("No display to show the picture on.\n", stderr);
  return run.display_available;
}

bool platform_open_display() {
  log_call("open_display");
  if (!run.display_available) std::fputs("No display to show the picture on.\n", stderr);
  return run.display_available;
}

void platform_close_display() {
  log_call("close_display");
  tell(display_closed{});
}

void platform_present(const uint8_t* screen, const uint8_t* dac) {
  tell(frame_shown{run.clock.now_ns(), screen, dac});
}

void platform_take_keyboard() { log_call("take_keyboard"); }

void platform_release_keyboard() { log_call("release_keyboard"); }

bool platform_stop_requested() { return headless_song_over() || run.clock.now_ns() >= run.stop_ns; }

// A tool that runs the show headless catches its own signals.
int platform_stop_signal() { return 0; }

int64_t platform_time_ns() { return run.clock.now_ns(); }

void platform_sleep_until_ns(int64_t t) {
  run.clock.advance_to(t);
  mix_to_clock();
}

void music_set_defaults() {
  log_call("music_set_defaults");
  run.mixing_rate = 44100;
}

int music_config_screen() {
  log_call("music_config_screen");
  run.mixing_rate = run.chosen_rate;
  return 1;
}

void music_init() { log_call("music_init"); }

music_module* music_load_module(const char* file_name) {
  log_call("music_load_module");
  auto module = std::make_unique<music_module>();
  if (!run.music.scripted()) {
    module->player = std::make_unique<module_player>();
    const std::string error = module->player->load(file_name);
    if (!error.empty()) throw music_kit_error(error);
  }
  return module.release();
}

void music_play_module(music_module* module, int) {
  log_call("music_play_module");
  run.clock.restart();
  tell(music_started{});
  if (run.music.scripted()) return;
  const std::string error = module->player->start(output_format{run.mixing_rate, 2, 16});
  if (!error.empty()) throw music_kit_error(error);
  run.music.start(*module->player, run.mixing_rate);
  mix_to_clock();
}

void music_get_info(music_info** info) {
  if (const std::optional<music_info> heard = run.music.row_at(run.clock.now_ns())) run.info = *heard;
  *info = &run.info;
}

void music_wait_next_row(int64_t timeout_ns) {
  // On the virtual clock a wait lasts exactly until the next row starts.
  platform_sleep_until_ns(run.music.wait_end(run.clock.now_ns(), timeout_ns, hand_on_sound));
}

void music_stop_module(music_module* module) {
  log_call("music_stop_module");
  if (!run.music.mixes(module->player.get())) return;
  module->player->stop();
  run.music.stop();
}

void music_free_module(music_module* module) {
  log_call("music_free_module");
  if (run.music.mixes(module->player.get())) run.music.stop();
  delete module;
}

void music_close() { log_call("music_close"); }
