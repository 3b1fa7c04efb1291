// sdl_platform_tests.cpp: the SDL platform opened twice in one process: the second opening finds
// nothing of the first, not the window it left open and closed by the user, nor the music it left
// playing, nor its clock.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/music.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_platform.h"
#include "tests/platform/s3m_writer.h"
#include "tests/platform/temp_file.h"

namespace {

music_info reading() {
  music_info* info = nullptr;
  music_get_info(&info);
  return *info;
}

void close_the_window() {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&event);
}

TEST(sdl_platform, opened_again_starts_afresh) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::string path = temp_file("platform_song.s3m");
  s3m_song song = plain_song(2);
  song.speed = 1;  // 20 ms a row
  write_s3m(path, song);
  music_module* left_playing = nullptr;
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    zelto::sdl::open_platform({.window = {.width = 640, .height = 480}});
    // The handle is the program's: the new opening stopped its music, and it can still be freed.
    if (left_playing != nullptr) music_free_module(left_playing);
    EXPECT_LT(platform_time_ns(), 1'000'000'000);
    EXPECT_EQ(reading().music_row, 0);
    ASSERT_TRUE(platform_open_display());
    EXPECT_FALSE(platform_stop_requested());
    music_set_defaults();
    EXPECT_EQ(music_config_screen(), 0);
    music_init();
    music_module* module = music_load_module(path.c_str());
    music_play_module(module, 0);
    for (int row = 0; row < 3; ++row) music_wait_next_row(1'000'000'000);
    EXPECT_GE(reading().music_row, 3);
    close_the_window();
    EXPECT_TRUE(platform_stop_requested());
    // The first pass leaves everything open and playing for the next opening to close.
    left_playing = module;
    if (pass == 1) {
      music_stop_module(module);
      music_free_module(module);
      music_close();
      platform_close_display();
    }
  }
  std::remove(path.c_str());
}

}  // namespace
