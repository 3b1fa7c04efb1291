// tick_timeline.cpp: a single-writer ring of tick records, read from the newest backwards.
#include "platform/xmp/tick_timeline.h"

namespace zelto::xmp {

namespace {

uint32_t pack_place(const tick_record& tick) {
  return static_cast<uint32_t>(static_cast<uint16_t>(tick.position)) << 16 |
         static_cast<uint32_t>(static_cast<uint16_t>(tick.row)) << 1 | (tick.row_start ? 1U : 0U);
}

}  // namespace

void tick_timeline::clear() { count_.store(0, std::memory_order_release); }

void tick_timeline::append(const tick_record& tick) {
  const uint64_t index = count_.load(std::memory_order_relaxed);
  slot& target = slots_[index % capacity];
  // Readers that see the new contents of the slot also see the count that marks it reused.
  std::atomic_thread_fence(std::memory_order_release);
  target.first_sample.store(tick.first_sample, std::memory_order_relaxed);
  target.place.store(pack_place(tick), std::memory_order_relaxed);
  count_.store(index + 1, std::memory_order_release);
}

std::optional<tick_record> tick_timeline::read(uint64_t index) const {
  const slot& source = slots_[index % capacity];
  const int64_t first_sample = source.first_sample.load(std::memory_order_relaxed);
  const uint32_t place = source.place.load(std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_acquire);
  // The writer may have lapped this slot meanwhile; leave one slot of margin for the one it writes.
  if (count_.load(std::memory_order_relaxed) >= index + capacity) return std::nullopt;
  return tick_record{first_sample, static_cast<int16_t>(place >> 16),
                     static_cast<int16_t>((place >> 1) & 0x7FFF), (place & 1) != 0};
}

template <typename Visit>
void tick_timeline::scan_back(Visit visit) const {
  for (;;) {
    const uint64_t count = count_.load(std::memory_order_acquire);
    const uint64_t oldest = count > capacity - 1 ? count - (capacity - 1) : 0;
    uint64_t index = count;
    for (; index > oldest; --index) {
      const std::optional<tick_record> tick = read(index - 1);
      if (!tick) break;  // lapped by the writer: start over from the newest
      if (visit(*tick)) return;
    }
    if (index == oldest) return;
  }
}

heard_row tick_timeline::row_at(int64_t sample) const {
  heard_row found{0, 0, 0};
  scan_back([&](const tick_record& tick) {
    if (!tick.row_start || tick.first_sample > sample) return false;
    found = {tick.position, tick.row, tick.first_sample};
    return true;
  });
  return found;
}

std::optional<int64_t> tick_timeline::next_row_start_after(int64_t sample) const {
  std::optional<int64_t> next;
  scan_back([&](const tick_record& tick) {
    if (tick.first_sample <= sample) return true;
    if (tick.row_start) next = tick.first_sample;
    return false;
  });
  return next;
}

}  // namespace zelto::xmp
