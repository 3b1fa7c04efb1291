// show_clock.cpp: the show clock counts from the moment the music starts playing (until then,
// from the program's start), on the steady clock; sleeping never spins.
#include "platform/sdl/show_clock.h"

#include <chrono>
#include <thread>

#include "platform/platform.h"
#include "platform/sdl/sdl_state.h"

using zelto::sdl::state;

namespace {

using steady = std::chrono::steady_clock;

}  // namespace

int64_t steady_now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(steady::now().time_since_epoch()).count();
}

void sleep_until_steady_ns(int64_t t_ns) {
  std::this_thread::sleep_until(steady::time_point(std::chrono::nanoseconds(t_ns)));
}

void restart_show_clock() { state().clock_origin_ns = steady_now_ns(); }

int64_t platform_time_ns() { return steady_now_ns() - state().clock_origin_ns; }

void platform_sleep_until_ns(int64_t t) { sleep_until_steady_ns(state().clock_origin_ns + t); }
