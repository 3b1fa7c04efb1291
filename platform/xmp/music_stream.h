// music_stream.h: the song on its way to the listener. Ticks are mixed in order, each entered in
// the timeline at its first frame, so that the row heard at any frame can be looked up; an output
// takes them whole (mix_tick) or cut into buffers of any size (fill), and a device that says when
// it takes each buffer also moves the sample clock, from which the frame heard now is reckoned.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

#include "platform/xmp/sample_clock.h"
#include "platform/xmp/song_source.h"
#include "platform/xmp/tick_timeline.h"

namespace zelto::xmp {

class music_stream {
 public:
  // Before anything is mixed: the song is started already; a device keeps `queued_frames` ahead
  // of each buffer it takes. With `ends_with_song` the rows end where the song first starts over.
  void start(song_source* song, int64_t queued_frames, bool ends_with_song);
  // The song's mixing rate (kept once it stops, as the timeline is).
  int rate() const { return rate_; }

  // The mixer's side (one thread). The next tick, entered in the timeline.
  const mixed_tick& mix_tick();
  // Frames mixed so far.
  int64_t mixed_frames() const { return mixed_; }
  // Fills `bytes` bytes, taken by a device at time now_ns. Neither allocates nor waits.
  void fill(uint8_t* out, int bytes, int64_t now_ns);

  // The reading side (one other thread). The latest row started at or before `frame`.
  heard_row row_at(int64_t frame) const { return timeline_.row_at(frame); }
  // The first frame of the next row after `frame`, when its tick is mixed already.
  std::optional<int64_t> next_row_start_after(int64_t frame) const {
    return timeline_.next_row_start_after(frame);
  }
  // Where the song started over, when the rows end there and it has (or where they were ended).
  std::optional<int64_t> end_frame() const;
  // The rows end at `frame`: no more will come (a script that has run out).
  void end_at(int64_t frame) { end_frame_.store(frame, std::memory_order_relaxed); }

  // The frame heard at now_ns, on the device's hand-overs (never going back).
  int64_t heard_sample(int64_t now_ns) const;
  // When the output will have played all it has been given (and must have taken more).
  int64_t output_end_time() const { return clock_.end_time(); }
  const sample_clock& clock() const { return clock_; }

  // For a device's tests: the row heard at now_ns, and when the next one starts to be heard.
  heard_row row_heard_at(int64_t now_ns) const { return row_at(heard_sample(now_ns)); }
  std::optional<int64_t> next_row_time(int64_t now_ns) const;

 private:
  song_source* song_ = nullptr;
  int rate_ = 0;
  int64_t queued_frames_ = 0;
  bool ends_with_song_ = false;
  mixed_tick tick_{};                   // the tick being handed out
  int tick_offset_ = 0;                 // frames of it handed out already
  int64_t mixed_ = 0;                   // frames mixed so far
  int64_t handed_ = 0;                  // frames given to the device so far
  std::atomic<int64_t> end_frame_{-1};  // where the song started over; -1 before
  // The latest frame reported heard: a hand-over that comes early or late moves the
  // reckoning by a little, and what was heard once must not be taken back.
  mutable std::atomic<int64_t> heard_floor_{0};
  tick_timeline timeline_;
  sample_clock clock_;
};

}  // namespace zelto::xmp
