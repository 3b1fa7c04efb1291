// tick_timeline.h: where each mixed tick starts in the sample stream, with its order position
// and row. One thread (the mixer) appends, another (the show) looks up what is heard; neither waits.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

namespace zelto::xmp {

struct tick_record {
  int64_t first_sample;  // index, in the stream, of the tick's first sample frame
  int16_t position;
  int16_t row;
  bool row_start;
};

// A row as the listener hears it: the latest row start at or before a sample.
struct heard_row {
  int16_t position;
  int16_t row;
  int64_t first_sample;
};

class tick_timeline {
 public:
  // Only while nothing appends.
  void clear();
  // The mixer's side: appends the next tick (first samples ascending). Wait-free.
  void append(const tick_record& tick);
  // The row whose start is the latest at or before `sample`; the song's first row when none is.
  heard_row row_at(int64_t sample) const;
  // The first sample of the first row start after `sample`, when that tick is mixed already.
  std::optional<int64_t> next_row_start_after(int64_t sample) const;

 private:
  // Room for several seconds of ticks, far more than any device keeps queued.
  static constexpr uint64_t capacity = 1024;

  // A record in atomics, so that a slot being rewritten is never a data race; readers
  // check afterwards that the slot was not reused while they read it.
  struct slot {
    std::atomic<int64_t> first_sample{0};
    std::atomic<uint32_t> place{0};  // position << 16 | row << 1 | row_start
  };

  std::optional<tick_record> read(uint64_t index) const;
  // Shows `visit` the records kept, newest first, until it returns true.
  template <typename Visit>
  void scan_back(Visit visit) const;

  std::array<slot, capacity> slots_;
  std::atomic<uint64_t> count_{0};  // records appended so far
};

}  // namespace zelto::xmp
