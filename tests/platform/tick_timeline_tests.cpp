// tick_timeline_tests.cpp: look-ups in the timeline while another thread appends to it.
#include "platform/xmp/tick_timeline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using zelto::xmp::heard_row;
using zelto::xmp::tick_record;
using zelto::xmp::tick_timeline;

namespace {

// Every record's place follows from its first sample, so a mixed-up record shows.
tick_record record_for(int64_t index) {
  // Each field is computed from the index: first sample = index*10, position = index/64 % 300, row
  // = index % 64, and every third index starts a row. So a sample of 30 means index 3, position 0,
  // row 3, a row start.
  return {index * 10, static_cast<int16_t>(index / 64 % 300), static_cast<int16_t>(index % 64),
          index % 3 == 0};
}

// Two million appends, far more than any one reading, while this thread keeps asking
// row_at(INT64_MAX) for the newest row start.
TEST(tick_timeline, readers_see_whole_records_while_the_writer_laps_the_ring) {
  tick_timeline timeline;
  timeline.clear();
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (int64_t index = 0; index < 2'000'000; ++index) timeline.append(record_for(index));
    done = true;
  });
  int64_t last_seen = -1;
  int readings = 0;
  // Read at least once, even if the writer finishes before the first look.
  while (!done || readings == 0) {
    const heard_row newest = timeline.row_at(INT64_MAX);
    ++readings;
    // Skips the readings that come before anything is seen: an empty timeline and record 0 both
    // give first sample 0.
    if (newest.first_sample == 0 && last_seen <= 0) continue;
    const tick_record expected = record_for(newest.first_sample / 10);
    ASSERT_EQ(newest.first_sample % 30, 0);  // a row start
    ASSERT_EQ(newest.position, expected.position);
    ASSERT_EQ(newest.row, expected.row);
    ASSERT_GE(newest.first_sample, last_seen);
    last_seen = newest.first_sample;
  }
  writer.join();
  // Index 1,999,999 is not a multiple of 3, so the newest row start is index 1,999,998, which is
  // sample 19,999,980.
  EXPECT_EQ(timeline.row_at(INT64_MAX).first_sample, 1'999'998 * 10);
}

TEST(tick_timeline, finds_the_latest_row_start_and_the_next_one) {
  tick_timeline timeline;
  timeline.clear();
  EXPECT_EQ(timeline.row_at(5).row, 0);  // nothing mixed yet: the song's start
  timeline.append({0, 0, 0, true});
  timeline.append({100, 0, 0, false});
  timeline.append({200, 0, 1, true});
  timeline.append({300, 0, 1, false});
  // Row 1 begins at sample 200, so 199 still falls in row 0.
  EXPECT_EQ(timeline.row_at(199).row, 0);
  EXPECT_EQ(timeline.row_at(200).row, 1);
  EXPECT_EQ(timeline.row_at(350).row, 1);
  EXPECT_EQ(timeline.next_row_start_after(150), 200);
  // No row starts after 200: the record at 300 is not a row start.
  EXPECT_FALSE(timeline.next_row_start_after(200).has_value());
}

}  // namespace
