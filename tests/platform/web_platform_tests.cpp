// web_platform_tests.cpp: the web platform over a stand-in for the page, opened twice in one
// process, as the page's Play does: the second opening finds nothing of the first (its picture, its
// music still playing, its clock, its sound set-up), and its music kit follows the rows heard.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/music.h"
#include "platform/platform.h"
#include "platform/web/web_state.h"
#include "tests/platform/page_stand_in.h"
#include "tests/platform/s3m_writer.h"
#include "tests/platform/temp_file.h"

namespace {

music_info reading() {
  music_info* info = nullptr;
  music_get_info(&info);
  return *info;
}

TEST(web_platform, opened_again_starts_afresh) {
  const std::string path = temp_file("web_song.s3m");
  s3m_song song = plain_song(2);
  song.speed = 1;  // 20 ms a row
  write_s3m(path, song);
  music_module* left_playing = nullptr;
  for (const int rate : {22050, 44100}) {
    SCOPED_TRACE(rate);
    page_stand_in& page = stand_in_page();
    zelto::web::open_platform({.sound_on = true, .rate = rate});
    // The handle is the program's: the new opening stopped its music, and it can still be freed.
    if (left_playing != nullptr) music_free_module(left_playing);
    EXPECT_FALSE(page.picture_open);
    EXPECT_FALSE(page.sound_open);
    EXPECT_EQ(platform_time_ns(), 0);
    EXPECT_EQ(reading().music_row, 0);
    ASSERT_TRUE(platform_open_display());
    EXPECT_TRUE(page.picture_open);

    music_set_defaults();
    EXPECT_EQ(music_config_screen(), 1);
    music_init();
    EXPECT_EQ(page.sound_rate, rate);
    music_module* module = music_load_module(path.c_str());
    page.rows_read.clear();
    music_play_module(module, 0);
    for (int row = 1; row <= 3; ++row) {
      music_wait_next_row(1'000'000'000);
      EXPECT_EQ(reading().music_row, row);
    }
    // The page heard half a second queued ahead, and the rows read as they came.
    EXPECT_GE(page.queued_frames, rate / 2);
    EXPECT_EQ(page.rows_read, (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {0, 3}}));
    // The first opening leaves its picture open and its music playing for the next to close.
    left_playing = module;
  }
  music_stop_module(left_playing);
  music_free_module(left_playing);
  music_close();
  platform_close_display();
  EXPECT_FALSE(stand_in_page().sound_open);
  EXPECT_FALSE(stand_in_page().picture_open);
  std::remove(path.c_str());
}

}  // namespace
