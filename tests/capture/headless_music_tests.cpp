// The headless music kit with its music mixed by libxmp: the clock is libxmp's own mixing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/presenter.h"
#include "platform/headless/headless.h"
#include "platform/music.h"
#include "platform/platform.h"
#include "show/music_sync.h"
#include "tests/capture/libxmp_reference.h"

using zelto::poll_music;
using zelto::show_stopped;
using zelto::wait_for_music;

namespace {

// Starts the kit as the show does, mixing at `rate` a frame ahead of the clock, as the capture
// does; returns the module to stop and free.
music_module* start_music(const std::string& module, int rate) {
  headless_reset();
  headless_choose_mixing_rate(rate);
  headless_set_sound_lead_ns(28'571'429);
  music_set_defaults();
  music_config_screen();
  music_init();
  music_module* playing = music_load_module(module.c_str());
  music_play_module(playing, 0);
  return playing;
}

void stop_music(music_module* module) {
  music_stop_module(module);
  music_free_module(module);
  music_close();
}

TEST(headless_music, readings_follow_libxmps_own_timeline_at_every_rate) {
  for (const int rate : {44100, 22050}) {
    const std::vector<reference_row> rows = libxmp_rows(fast_module(), rate);
    ASSERT_GT(rows.size(), 20u * 64u);
    music_module* module = start_music(fast_module(), rate);
    for (size_t i = 1; i < rows.size(); ++i) {
      // One nanosecond before a row starts the previous one is heard; at its start, the row itself.
      const int64_t start = sample_ns(rows[i].first_sample, rate);
      platform_sleep_until_ns(start - 1);
      music_info now = poll_music();
      ASSERT_EQ(now.music_position, rows[i - 1].position) << rate << " Hz, row " << i;
      ASSERT_EQ(now.music_row, rows[i - 1].row) << rate << " Hz, row " << i;
      platform_sleep_until_ns(start);
      now = poll_music();
      ASSERT_EQ(now.music_position, rows[i].position) << rate << " Hz, row " << i;
      ASSERT_EQ(now.music_row, rows[i].row) << rate << " Hz, row " << i;
    }
    stop_music(module);
  }
}

TEST(headless_music, a_wait_for_the_next_row_moves_the_clock_to_its_first_sample) {
  const std::vector<reference_row> rows = libxmp_rows(fast_module(), 44100);
  music_module* module = start_music(fast_module(), 44100);
  platform_sleep_until_ns(1'000'000);  // between two row starts
  size_t next = 0;
  while (sample_ns(rows[next].first_sample, 44100) <= 1'000'000) ++next;
  for (; next < rows.size(); ++next) {
    music_wait_next_row(1'000'000);
    ASSERT_EQ(headless_time_ns(), sample_ns(rows[next].first_sample, 44100)) << next;
  }
  stop_music(module);
}

TEST(headless_music, the_sound_is_libxmps_mix_and_runs_ahead_of_the_clock_by_the_lead) {
  std::vector<int16_t> heard;
  headless_reset();
  headless_observe([&](const headless_event& event) {
    if (const auto* mixed = std::get_if<sound_mixed>(&event))
      heard.insert(heard.end(), mixed->samples.begin(), mixed->samples.end());
  });
  headless_set_sound_lead_ns(30'000'000);
  music_set_defaults();
  music_init();
  music_module* module = music_load_module(fast_module().c_str());
  music_play_module(module, 0);
  platform_sleep_until_ns(2'000'000'000);
  // Mixed: everything up to 2.03 s, and at most one more tick (1/50 s or less).
  EXPECT_GE(heard.size(), 2u * 44100 * 2030 / 1000);
  EXPECT_LE(heard.size(), 2u * 44100 * 2060 / 1000);
  EXPECT_EQ(heard, libxmp_sound(fast_module(), 44100, static_cast<int64_t>(heard.size() / 2)));
  stop_music(module);
}

TEST(headless_music, a_seek_plays_from_the_first_row_of_an_order_position_and_nothing_before) {
  constexpr int position = 5;
  const std::vector<reference_row> rows = libxmp_rows(fast_module(), 44100, position);
  ASSERT_EQ(rows.front().position, position);
  music_module* module = start_music(fast_module(), 44100);
  platform_sleep_until_ns(1'500'000'000);
  std::vector<int16_t> heard;
  headless_observe([&](const headless_event& event) {
    if (const auto* mixed = std::get_if<sound_mixed>(&event))
      heard.insert(heard.end(), mixed->samples.begin(), mixed->samples.end());
  });
  music_seek(position);
  EXPECT_EQ(headless_time_ns(), 0);
  EXPECT_EQ(poll_music().music_position, position);
  EXPECT_EQ(poll_music().music_row, 0);
  for (size_t next = 1; next < 100; ++next) {
    music_wait_next_row(1'000'000);
    ASSERT_EQ(headless_time_ns(), sample_ns(rows[next].first_sample, 44100)) << next;
    ASSERT_EQ(poll_music().music_row, rows[next].row) << next;
  }
  // The sound after the seek is libxmp's from that position on, as a player started there mixes it.
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard, libxmp_sound(fast_module(), 44100, static_cast<int64_t>(heard.size() / 2), position));
  stop_music(module);
}

TEST(headless_music, a_song_that_starts_over_before_the_target_ends_the_wait) {
  const std::string module_file = short_module();
  const std::vector<reference_row> rows = libxmp_rows(module_file, 44100);
  ASSERT_EQ(rows.back().position, 9);
  music_module* module = start_music(module_file, 44100);
  EXPECT_THROW(wait_for_music(20, 0), show_stopped);
  EXPECT_TRUE(headless_song_over());
  EXPECT_TRUE(platform_stop_requested());
  // The clock stands where the song started over: the end of the last row of position 9.
  const int64_t last_start = sample_ns(rows.back().first_sample, 44100);
  EXPECT_GT(headless_time_ns(), last_start);
  EXPECT_LT(headless_time_ns(), last_start + 100'000'000);
  EXPECT_EQ(headless_music_at(headless_time_ns()).music_position, 9);
  stop_music(module);
}

TEST(headless_music, a_module_that_cannot_be_loaded_is_a_kit_error_naming_the_file) {
  const std::string not_a_module = ZELTO_CAPTURE_SOURCE;  // a C++ source file
  for (const std::string& file : {std::string("/nonexistent/zeltomod.s3m"), not_a_module}) {
    headless_reset();
    music_set_defaults();
    try {
      music_load_module(file.c_str());
      ADD_FAILURE() << file << " loaded";
    } catch (const music_kit_error& error) {
      EXPECT_NE(std::string(error.what()).find(file), std::string::npos) << error.what();
    }
  }
}

}  // namespace
