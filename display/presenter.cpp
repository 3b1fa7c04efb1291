// presenter.cpp: the one place where the core's picture meets the platform's window and clock.
#include "display/presenter.h"

#include <algorithm>

#include "display/display_state.h"
#include "display/page.h"
#include "display/rehearsal.h"
#include "platform/platform.h"

namespace zelto {

int frame_rate = 35;

void screen_changed() { display.screen_dirty = true; }

void present_now() {
  if (!display.screen_dirty) return;
  display.screen_dirty = false;
  if (rehearsal.on) {
    std::copy_n(screen, page_size, rehearsal.shown_screen.begin());
    std::copy_n(display.dac, palette_bytes, rehearsal.shown_dac.begin());
    return;
  }
  platform_present(screen, display.dac);
}

int64_t next_slot_ns(int64_t t, int rate) {
  constexpr int64_t ns_per_second = 1'000'000'000;
  // Slot k starts at ceil(k / rate seconds) in nanoseconds; find the first one after t.
  const int64_t k = t * rate / ns_per_second + 1;
  return (k * ns_per_second + rate - 1) / rate;
}

void wait_frame_slot() {
  // A palette change made since the last frame shows from its own time, on the old picture.
  present_now();
  check_for_stop();
  sleep_until_ns(next_slot_ns(show_time_ns(), frame_rate));
}

void check_for_stop() {
  if (platform_stop_requested()) throw show_stopped{};
}

}  // namespace zelto
