// music_stream.h: the player seen from an audio device. Each buffer the device takes is
// filled with mixed ticks (split across buffers as needed); each tick's first sample goes into
// the timeline and each hand-over into the clock, so that the heard row can be looked up.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

#include "platform/xmp/module_player.h"
#include "platform/xmp/sample_clock.h"
#include "platform/xmp/tick_timeline.h"

class music_stream {
 public:
  // Before the device first asks: the player is started, `queued_frames` is how much the
  // device keeps ahead of each buffer it takes.
  void start(module_player* player, int64_t queued_frames);
  // The device's side: fills `bytes` bytes at time now_ns. Neither allocates nor waits.
  void fill(uint8_t* out, int bytes, int64_t now_ns);
  // The show's side (one reading thread).
  heard_row row_heard_at(int64_t now_ns) const;
  // When the row after the one heard at now_ns starts to be heard, if its tick is mixed yet.
  std::optional<int64_t> next_row_time(int64_t now_ns) const;
  // When the output will have played all it has been given (and must have taken more).
  int64_t output_end_time() const { return clock_.end_time(); }
  const sample_clock& clock() const { return clock_; }

 private:
  int64_t heard_sample(int64_t now_ns) const;

  module_player* player_ = nullptr;
  int64_t queued_frames_ = 0;
  mixed_tick tick_{};    // the tick being handed out
  int tick_offset_ = 0;  // frames of it handed out already
  int64_t mixed_ = 0;    // frames mixed so far
  int64_t handed_ = 0;   // frames given to the device so far
  // The latest frame reported heard: a hand-over that comes early or late moves the
  // reckoning by a little, and what was heard once must not be taken back.
  mutable std::atomic<int64_t> heard_floor_{0};
  tick_timeline timeline_;
  sample_clock clock_;
};
