// sample_clock.cpp: the latest hand-over, published under a sequence lock, extrapolated
// at the mixing rate.
#include "platform/xmp/sample_clock.h"

#include <algorithm>

namespace zelto::xmp {

namespace {

// Nanoseconds in a second, for the rate's conversions.
constexpr int64_t ns_per_second = 1'000'000'000;

}  // namespace

// The anchor is zeroed before the sequence is set back to an even 0 with release, so a reader that
// sees that count also sees the zeroed anchor; heard_sample then gives 0, held there by a limit of
// 0.
void sample_clock::reset(int rate) {
  rate_ = rate;
  time_ns_.store(0, std::memory_order_relaxed);
  sample_.store(0, std::memory_order_relaxed);
  limit_.store(0, std::memory_order_relaxed);
  sequence_.store(0, std::memory_order_release);
}

// The count goes odd before any field changes and even again after, so a reader that catches any
// new field sees an odd or changed count and retries. The release fence keeps the odd count ahead
// of the new fields. Example: first_sample 1000 with 512 frames queued puts frame 488 at now_ns.
void sample_clock::hand_over(int64_t first_sample, int frames, int64_t queued_frames, int64_t now_ns) {
  const uint32_t sequence = sequence_.load(std::memory_order_relaxed);
  sequence_.store(sequence + 1, std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_release);
  time_ns_.store(now_ns, std::memory_order_relaxed);
  sample_.store(first_sample - queued_frames, std::memory_order_relaxed);
  limit_.store(first_sample + frames, std::memory_order_relaxed);
  sequence_.store(sequence + 2, std::memory_order_release);
}

sample_clock::anchor sample_clock::read() const {
  for (;;) {
    const uint32_t before = sequence_.load(std::memory_order_acquire);
    // Odd means a hand-over is part way through; spin until it ends.
    if (before % 2 != 0) continue;
    const anchor result{time_ns_.load(std::memory_order_relaxed), sample_.load(std::memory_order_relaxed),
                        limit_.load(std::memory_order_relaxed)};
    // The acquire fence keeps the second look at the count after the field loads; an unchanged
    // count means no hand-over overlapped them.
    std::atomic_thread_fence(std::memory_order_acquire);
    if (sequence_.load(std::memory_order_relaxed) == before) return result;
  }
}

int64_t sample_clock::heard_sample(int64_t now_ns) const {
  const anchor at = read();
  // A moment before the anchor counts as the anchor itself, never as an earlier frame.
  const int64_t elapsed_ns = std::max<int64_t>(now_ns - at.time_ns, 0);
  // At 44100 Hz, 10 ms after the anchor gives 441 frames on. The cap at limit stops the clock
  // where the device's data ends.
  return std::min(at.sample + elapsed_ns * rate_ / ns_per_second, at.limit);
}

int64_t sample_clock::time_of_sample(int64_t sample) const { return time_at(read(), sample); }

int64_t sample_clock::end_time() const {
  const anchor at = read();
  return time_at(at, at.limit);
}

int64_t sample_clock::time_at(const anchor& at, int64_t sample) const {
  const int64_t frames = sample - at.sample;
  // Rounded up, so that a wait until this time finds the sample heard.
  const int64_t offset_ns = (frames * ns_per_second + (frames > 0 ? rate_ - 1 : 0)) / rate_;
  return at.time_ns + offset_ns;
}

}  // namespace zelto::xmp
