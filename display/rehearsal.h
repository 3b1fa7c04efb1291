// rehearsal.h: a run of the show that shows nothing and keeps time by a clock of its own, moved only
// by the show's waits, so that it goes as an uninterrupted run at the nominal pace goes.
#pragma once

#include <array>
#include <cstdint>

#include "display/palette.h"
#include "raster/page_layout.h"

namespace zelto {

struct rehearsal_clock {
  bool on = false;
  // The show clock of the rehearsal.
  int64_t now_ns = 0;
  // What the window would show now: the screen and the DAC as they stood at the last present.
  std::array<uint8_t, page_size> shown_screen{};
  std::array<uint8_t, palette_bytes> shown_dac{};
};

extern rehearsal_clock rehearsal;

// The show clock: the platform's, or the rehearsal's while one runs.
int64_t show_time_ns();

// Sleeps until the show clock reads t; in a rehearsal the clock is set to t at once.
void sleep_until_ns(int64_t t);

}  // namespace zelto
