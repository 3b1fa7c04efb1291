// web_clock.cpp: the show clock on the page's clock, counted from the moment the music starts.
// Sleeping returns to the browser (Asyncify), so the scene script stays straight-line code.
#include "platform/web/web_clock.h"

#include <algorithm>
#include <cmath>

#include "platform/platform.h"
#include "platform/web/page_calls.h"
#include "platform/web/web_music.h"

namespace {

// Where the show clock's 0 lies on the page's clock, in milliseconds.
double origin_ms = page_now_ms();
// A sleep wakes at least this often to top the sound up (mixed a quarter of a second ahead or
// more); longer than a frame slot, so that a frame costs the page one wake.
constexpr int64_t longest_turn_ns = 50'000'000;

}  // namespace

void restart_show_clock() { origin_ms = page_now_ms(); }

int64_t platform_time_ns() { return static_cast<int64_t>((page_now_ms() - origin_ms) * 1e6); }

void sleep_until_show_ns(int64_t t) {
  for (;;) {
    keep_sound_fed();
    const int64_t left = t - platform_time_ns();
    if (left <= 0) return;
    page_sleep_ms(static_cast<int>(std::ceil(static_cast<double>(std::min(left, longest_turn_ns)) / 1e6)));
  }
}

void platform_sleep_until_ns(int64_t t) { sleep_until_show_ns(t); }
