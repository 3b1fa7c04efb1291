// virtual_clock.h: the headless platform's clock. Time stands still while the show works and
// jumps when it sleeps or waits, so a run takes the same course on any machine.
#pragma once

#include <algorithm>
#include <cstdint>

class virtual_clock {
 public:
  int64_t now_ns() const { return now_ns_; }

  // Moves the clock to t; a time already passed leaves it where it is.
  void advance_to(int64_t t) { now_ns_ = std::max(now_ns_, t); }

  // Back to 0: the show clock counts from the start of the music.
  void restart() { now_ns_ = 0; }

 private:
  int64_t now_ns_ = 0;
};
