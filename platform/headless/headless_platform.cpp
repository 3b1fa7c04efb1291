// headless_platform.cpp: the null platform. Display and keyboard calls are logged and the
// picture goes to a hook; the clock is virtual and the music is a scripted list of row starts.
#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

#include "platform/headless/headless.h"
#include "platform/music.h"
#include "platform/platform.h"

namespace {

// Kit and platform state of the one headless run in progress.
struct headless_state {
  int64_t now_ns = 0;
  int64_t stop_ns = std::numeric_limits<int64_t>::max();
  bool display_available = true;
  bool song_over = false;
  std::vector<headless_row_start> rows;
  std::vector<std::string> log;
  headless_present_hook on_present;
  music_info info{0, 0};
};

headless_state state;  // the one headless run

void log_call(const char* name) { state.log.emplace_back(name); }

// The index of the latest row that started at or before the clock, or -1 before the first.
ptrdiff_t current_row_index() {
  const auto after = std::upper_bound(state.rows.begin(), state.rows.end(), state.now_ns,
                                      [](int64_t t, const headless_row_start& r) { return t < r.time_ns; });
  return (after - state.rows.begin()) - 1;
}

}  // namespace

// The headless kit loads nothing: a module is only a handle.
struct music_module {
  int unused;
};

// The one module handle the headless kit hands out.
static music_module the_module;

void headless_reset() { state = headless_state{}; }

void headless_script_music(std::vector<headless_row_start> rows) { state.rows = std::move(rows); }

std::vector<headless_row_start> headless_regular_song(int positions, int64_t row_ns) {
  std::vector<headless_row_start> rows;
  for (int p = 0; p < positions; ++p)
    for (int r = 0; r < 64; ++r)
      rows.push_back({(p * 64 + r) * row_ns, static_cast<int16_t>(p), static_cast<int16_t>(r)});
  return rows;
}

void headless_set_display_available(bool available) { state.display_available = available; }

void headless_stop_at(int64_t time_ns) { state.stop_ns = time_ns; }

const std::vector<std::string>& headless_log() { return state.log; }

void headless_on_present(headless_present_hook hook) { state.on_present = std::move(hook); }

int64_t headless_time_ns() { return state.now_ns; }

bool platform_open_display() {
  log_call("open_display");
  if (!state.display_available) std::fputs("No display to show the picture on.\n", stderr);
  return state.display_available;
}

void platform_close_display() { log_call("close_display"); }

void platform_present(const uint8_t* screen, const uint8_t* dac) {
  if (state.on_present) state.on_present(state.now_ns, screen, dac);
}

void platform_take_keyboard() { log_call("take_keyboard"); }

void platform_release_keyboard() { log_call("release_keyboard"); }

bool platform_stop_requested() { return state.song_over || state.now_ns >= state.stop_ns; }

int64_t platform_time_ns() { return state.now_ns; }

void platform_sleep_until_ns(int64_t t) { state.now_ns = std::max(state.now_ns, t); }

void music_set_defaults() { log_call("music_set_defaults"); }

int music_config_screen() {
  log_call("music_config_screen");
  return 0;
}

void music_init() { log_call("music_init"); }

music_module* music_load_module(const char*) {
  log_call("music_load_module");
  return &the_module;
}

void music_play_module(music_module*, int) {
  log_call("music_play_module");
  state.now_ns = 0;
}

void music_get_info(music_info** info) {
  const ptrdiff_t i = current_row_index();
  if (i >= 0) state.info = {state.rows[i].position, state.rows[i].row};
  *info = &state.info;
}

void music_wait_next_row(int64_t) {
  // On the virtual clock a wait lasts exactly until the next row starts.
  const size_t next = static_cast<size_t>(current_row_index() + 1);
  if (next < state.rows.size())
    state.now_ns = state.rows[next].time_ns;
  else
    state.song_over = true;
}

void music_stop_module(music_module*) { log_call("music_stop_module"); }

void music_free_module(music_module*) { log_call("music_free_module"); }

void music_close() { log_call("music_close"); }
