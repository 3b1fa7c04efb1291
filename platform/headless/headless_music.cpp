// headless_music.cpp: the headless music kit. Its clock rules:
// - mixed music: time t is the samples libxmp has mixed since music_play_module divided by the
//   mixing rate, so sample s sounds at s / rate; a row starts with the first sample of its first tick;
// - a reading at t gives the latest row that started at or before t;
// - a wait for the next row moves t to that row's start (a row start at s / rate seconds sits on the
//   clock at the first whole nanosecond not before it).
// Sound is mixed a tick at a time, always at least up to the clock plus the lead.
#include <algorithm>
#include <memory>
#include <utility>

#include "platform/headless/headless_state.h"
#include "platform/music.h"
#include "platform/platform.h"

// A loaded module: a handle alone when the music is scripted.
struct music_module {
  std::unique_ptr<module_player> player;
};

namespace {

constexpr int64_t ns_per_second = 1'000'000'000;

// Where sample s sounds on the clock: s / rate seconds, rounded up to a whole nanosecond.
int64_t sample_time_ns(int64_t s) { return (s * ns_per_second + state.mixing_rate - 1) / state.mixing_rate; }

// The index of the latest row that started at or before t, or -1 before the first.
ptrdiff_t row_index_at(int64_t t) {
  const auto after =
      std::upper_bound(state.rows.begin(), state.rows.end(), t,
                       [](int64_t time, const headless_row_start& r) { return time < r.time_ns; });
  return (after - state.rows.begin()) - 1;
}

// Mixes one tick: its sound goes to the hook, a row it starts to the list of rows heard.
void mix_tick() {
  const mixed_tick tick = state.playing->render_tick();
  const int64_t start_ns = sample_time_ns(state.mixed_samples);
  // Once the song has reached its end and started over (libxmp counts it), a show waiting for a
  // position it has not reached would wait for ever: the run ends there.
  if (tick.loop_count > 0 && state.song_end_ns == never_ns) state.song_end_ns = start_ns;
  if (tick.row_start && state.song_end_ns == never_ns)
    state.rows.push_back({start_ns, tick.position, tick.row});
  if (state.on_sound) state.on_sound(reinterpret_cast<const int16_t*>(tick.sound), tick.frames);
  state.mixed_samples += tick.frames;
}

}  // namespace

void mix_to_clock() {
  if (state.playing == nullptr) return;
  // Every tick that starts at or before the clock plus the lead is mixed: the next one starts at
  // sample mixed_samples, which is at or before time t while mixed_samples / rate <= t.
  const int64_t until = state.now_ns + state.sound_lead_ns;
  while (state.mixed_samples * ns_per_second <= until * state.mixing_rate) mix_tick();
}

void headless_script_music(std::vector<headless_row_start> rows) {
  state.scripted = true;
  state.rows = std::move(rows);
}

std::vector<headless_row_start> headless_regular_song(int positions, int64_t row_ns) {
  std::vector<headless_row_start> rows;
  for (int p = 0; p < positions; ++p)
    for (int r = 0; r < 64; ++r)
      rows.push_back({(p * 64 + r) * row_ns, static_cast<int16_t>(p), static_cast<int16_t>(r)});
  return rows;
}

void headless_choose_mixing_rate(int rate) { state.chosen_rate = rate; }

void headless_on_sound(headless_sound_hook hook) { state.on_sound = std::move(hook); }

void headless_set_sound_lead_ns(int64_t lead_ns) { state.sound_lead_ns = lead_ns; }

music_info headless_music_at(int64_t time_ns) {
  const ptrdiff_t i = row_index_at(time_ns);
  if (i < 0) return {0, 0};
  return {state.rows[i].position, state.rows[i].row};
}

bool headless_song_over() { return state.script_ran_out || state.now_ns >= state.song_end_ns; }

void music_set_defaults() {
  log_call("music_set_defaults");
  state.mixing_rate = 44100;
}

int music_config_screen() {
  log_call("music_config_screen");
  state.mixing_rate = state.chosen_rate;
  return 1;
}

void music_init() { log_call("music_init"); }

music_module* music_load_module(const char* file_name) {
  log_call("music_load_module");
  auto module = std::make_unique<music_module>();
  if (!state.scripted) {
    module->player = std::make_unique<module_player>();
    const std::string error = module->player->load(file_name);
    if (!error.empty()) throw music_kit_error(error);
  }
  return module.release();
}

void music_play_module(music_module* module, int) {
  log_call("music_play_module");
  state.now_ns = 0;
  if (state.scripted) return;
  const std::string error = module->player->start(output_format{state.mixing_rate, 2, 16});
  if (!error.empty()) throw music_kit_error(error);
  state.playing = module->player.get();
  state.rows.clear();
  state.mixed_samples = 0;
  state.song_end_ns = never_ns;
  mix_to_clock();
}

void music_get_info(music_info** info) {
  const ptrdiff_t i = row_index_at(state.now_ns);
  if (i >= 0) state.info = {state.rows[i].position, state.rows[i].row};
  *info = &state.info;
}

void music_wait_next_row(int64_t timeout_ns) {
  // On the virtual clock a wait lasts exactly until the next row starts.
  const auto next = static_cast<size_t>(row_index_at(state.now_ns) + 1);
  while (next >= state.rows.size() && state.playing != nullptr && state.song_end_ns == never_ns) mix_tick();
  if (next < state.rows.size()) {
    platform_sleep_until_ns(state.rows[next].time_ns);
  } else if (state.song_end_ns != never_ns) {
    platform_sleep_until_ns(state.song_end_ns);
  } else if (state.scripted) {
    state.script_ran_out = true;
  } else {
    platform_sleep_until_ns(state.now_ns + timeout_ns);  // nothing plays: no row will come
  }
}

void music_stop_module(music_module* module) {
  log_call("music_stop_module");
  if (module->player == nullptr || module->player.get() != state.playing) return;
  module->player->stop();
  state.playing = nullptr;
}

void music_free_module(music_module* module) {
  log_call("music_free_module");
  if (module->player != nullptr && module->player.get() == state.playing) state.playing = nullptr;
  delete module;
}

void music_close() { log_call("music_close"); }
