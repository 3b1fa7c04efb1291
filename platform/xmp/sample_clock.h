// sample_clock.h: which sample frame of the stream the listener hears at a given moment.
// A device handed frames [first, first + n) at time t, with `queued` frames still ahead of
// them, plays frame first - queued at t and moves on at the mixing rate, never past first + n.
#pragma once

#include <atomic>
#include <cstdint>

namespace zelto::xmp {

class sample_clock {
 public:
  // Only while nothing hands over: nothing heard yet.
  void reset(int rate);
  // The device's side, at each buffer it takes. Wait-free.
  void hand_over(int64_t first_sample, int frames, int64_t queued_frames, int64_t now_ns);
  // The frame heard at now_ns (the start of the stream before anything is handed over).
  int64_t heard_sample(int64_t now_ns) const;
  // When `sample` is (or was) heard, on the latest hand-over's reckoning.
  int64_t time_of_sample(int64_t sample) const;
  // When the last frame handed over is heard.
  int64_t end_time() const;

 private:
  struct anchor {
    int64_t time_ns;
    int64_t sample;  // heard at time_ns
    int64_t limit;   // the end of what the device has been given
  };
  anchor read() const;
  int64_t time_at(const anchor& at, int64_t sample) const;

  int64_t rate_ = 44100;
  // A sequence lock: odd while the device side rewrites the anchor, so readers retry.
  std::atomic<uint32_t> sequence_{0};
  std::atomic<int64_t> time_ns_{0};
  std::atomic<int64_t> sample_{0};
  std::atomic<int64_t> limit_{0};
};

}  // namespace zelto::xmp
