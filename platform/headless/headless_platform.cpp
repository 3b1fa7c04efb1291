// headless_platform.cpp: the null platform's display, keyboard and clock. Calls are logged, the
// picture goes to a hook, and the clock is virtual: it moves when the show sleeps.
#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/headless/headless_state.h"
#include "platform/platform.h"

headless_state state;

void log_call(const char* name) {
  state.log.emplace_back(name);
  if (state.on_call) state.on_call(state.log.back());
}

void headless_reset() { state = headless_state{}; }

void headless_set_display_available(bool available) { state.display_available = available; }

void headless_stop_at(int64_t time_ns) { state.stop_ns = time_ns; }

const std::vector<std::string>& headless_log() { return state.log; }

void headless_on_call(headless_call_hook hook) { state.on_call = std::move(hook); }

void headless_on_present(headless_present_hook hook) { state.on_present = std::move(hook); }

int64_t headless_time_ns() { return state.now_ns; }

bool platform_find_display() {
  if (!state.display_available) std::fputs("No display to show the picture on.\n", stderr);
  return state.display_available;
}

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

bool platform_stop_requested() { return headless_song_over() || state.now_ns >= state.stop_ns; }

// A tool that runs the show headless catches its own signals.
int platform_stop_signal() { return 0; }

int64_t platform_time_ns() { return state.now_ns; }

void platform_sleep_until_ns(int64_t t) {
  state.now_ns = std::max(state.now_ns, t);
  mix_to_clock();
}
