// progress_bar.h: one line on the terminal, redrawn a few times a second: frames done of how many,
// speed as a multiple of real time, time left. Silent when standard error is not a terminal.
#pragma once

#include <chrono>
#include <cstdint>

class progress_bar {
 public:
  // `fps` turns frames into video seconds; `shown` is normally whether standard error is a terminal.
  progress_bar(int fps, bool shown);

  // `total` may be an estimate; 0 when unknown.
  void update(int64_t done, int64_t total);

  // Clears the line; nothing is drawn after.
  void finish();

 private:
  using clock = std::chrono::steady_clock;

  int fps_;
  bool shown_;
  clock::time_point start_;
  clock::time_point last_draw_;
  bool drawn_ = false;
};
