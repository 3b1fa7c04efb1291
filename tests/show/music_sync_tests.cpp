// Readings of the music and the wait on a position and row, on a scripted song.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/music.h"
#include "platform/platform.h"
#include "show/music_sync.h"

namespace zelto {

namespace {

// The scripted song played from its start, as the show starts the music.
class scripted_music {
 public:
  explicit scripted_music(std::vector<headless_row_start> rows) {
    headless_reset();
    headless_script_music(std::move(rows));
    music_init();
    module_ = music_load_module("scripted");
    music_play_module(module_, 0);
  }
  ~scripted_music() { music_free_module(module_); }
  scripted_music(const scripted_music&) = delete;
  scripted_music& operator=(const scripted_music&) = delete;

 private:
  music_module* module_;
};

struct wait_case {
  const char* name;
  std::vector<headless_row_start> rows;
  int16_t position, row;
  int64_t returns_at;
};

TEST(wait_for_music, returns_at_the_first_reading_that_meets_both_conditions) {
  const wait_case cases[] = {
      {"straight on", {{0, 0, 0}, {10, 1, 31}, {20, 1, 32}, {30, 1, 33}}, 1, 32, 20},
      // Position 2, row 5 is past position 1 but its row is below 32: keep waiting.
      {"jump ahead to a low row", {{0, 0, 0}, {10, 2, 5}, {20, 1, 32}}, 1, 32, 20},
      {"row alone is not enough", {{0, 0, 40}, {10, 0, 63}, {20, 1, 0}, {30, 1, 32}}, 1, 32, 30},
      {"already passed", {{0, 5, 10}}, 4, 0, 0},
      {"position only", {{0, 3, 63}, {50, 4, 0}}, 4, 0, 50},
  };
  for (const wait_case& c : cases) {
    const scripted_music music(c.rows);
    wait_for_music(c.position, c.row);
    EXPECT_EQ(platform_time_ns(), c.returns_at) << c.name;
    const music_info now = poll_music();
    EXPECT_GE(now.music_position, c.position) << c.name;
    EXPECT_GE(now.music_row, c.row) << c.name;
  }
}

TEST(poll_music, reports_the_latest_row_started_at_or_before_now) {
  const scripted_music music(headless_regular_song(3, 100));
  struct test_case {
    int64_t at;
    int16_t position, row;
  };
  const test_case cases[] = {{0, 0, 0}, {99, 0, 0}, {100, 0, 1}, {6399, 0, 63}, {6400, 1, 0}, {19199, 2, 63}};
  for (const test_case& c : cases) {
    platform_sleep_until_ns(c.at);
    const music_info now = poll_music();
    EXPECT_EQ(now.music_position, c.position) << c.at;
    EXPECT_EQ(now.music_row, c.row) << c.at;
  }
}

}  // namespace

}  // namespace zelto
