// show_clock.cpp: the show clock counts from the moment the music starts playing (until then,
// from the program's start), on the steady clock; sleeping never spins.
#include "platform/sdl/show_clock.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/platform.h"
#include "platform/sdl/sdl_state.h"

namespace {

using steady = std::chrono::steady_clock;

// A wait on the next row looks again no sooner than this, should the output be late.
constexpr int64_t shortest_sleep_ns = 500'000;

}  // namespace

int64_t steady_now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(steady::now().time_since_epoch()).count();
}

void sleep_until_steady_ns(int64_t t_ns) {
  std::this_thread::sleep_until(steady::time_point(std::chrono::nanoseconds(t_ns)));
}

namespace zelto::sdl {

void show_clock::sleep_until_heard(const xmp::music_stream& stream, std::optional<int64_t> frame,
                                   int64_t deadline_ns) {
  // Until the frame is heard, or, when it is not mixed yet, until the output needs more.
  const int64_t now = steady_now_ns();
  const int64_t wake = frame ? stream.clock().time_of_sample(*frame) : stream.output_end_time();
  sleep_until_steady_ns(std::min(deadline_ns, std::max(wake, now + shortest_sleep_ns)));
}

}  // namespace zelto::sdl

int64_t platform_time_ns() { return zelto::sdl::state().clock.show_time_ns(); }

void platform_sleep_until_ns(int64_t t) { zelto::sdl::state().clock.sleep_until_show_time(t); }
