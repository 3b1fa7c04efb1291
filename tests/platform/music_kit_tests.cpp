// music_kit_tests.cpp: the kit as the show uses it, on SDL's stand-in audio driver and with no
// device at all: errors as exceptions with clear messages, silent play in real time, a wait
// that returns when the next row starts, and the show clock counting from the music's start.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/music.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_state.h"
#include "tests/platform/s3m_writer.h"
#include "tests/platform/temp_file.h"

namespace {

// Speed 2 at tempo 125: 40 ms a row.
constexpr int64_t row_ns = 40'000'000;

std::string song_path() {
  const std::string path = temp_file("kit_song.s3m");
  s3m_song song = plain_song(2);
  song.speed = 2;
  write_s3m(path, song);
  return path;
}

music_info reading() {
  music_info* info = nullptr;
  music_get_info(&info);
  return *info;
}

// The kit's settings, as the set-up screen would change them.
zelto::xmp::sound_settings& kit_settings() { return zelto::sdl::state().kit.settings(); }

int64_t rows_into_song(const music_info& info) { return info.music_position * 64 + info.music_row; }

TEST(music_kit, a_module_that_cannot_be_loaded_is_an_error_naming_it) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  music_set_defaults();
  music_init();
  try {
    music_load_module("no-such-song.s3m");
    FAIL() << "no error";
  } catch (const music_kit_error& error) {
    EXPECT_STREQ(error.what(), "Cannot read module \"no-such-song.s3m\": No such file or directory");
  }
}

TEST(music_kit, shutting_down_a_module_that_is_not_there_is_a_shutdown_error) {
  EXPECT_THROW(music_stop_module(nullptr), music_kit_shutdown_error);
  EXPECT_THROW(music_free_module(nullptr), music_kit_shutdown_error);
}

TEST(music_kit, without_a_device_plays_silently_in_real_time_and_says_so_once) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  const std::string path = song_path();
  testing::internal::CaptureStderr();
  for (int run = 0; run < 2; ++run) {
    music_set_defaults();
    music_init();
    music_module* module = music_load_module(path.c_str());
    music_play_module(module, 0);
    // The clock starts again at each play; the first run left it rows ahead.
    EXPECT_LT(platform_time_ns(), row_ns);
    std::this_thread::sleep_for(std::chrono::nanoseconds(7 * row_ns + row_ns / 2));
    const int64_t before = platform_time_ns();
    const int64_t rows = rows_into_song(reading());
    const int64_t after = platform_time_ns();
    EXPECT_GE(rows, before / row_ns - 1);
    EXPECT_LE(rows, after / row_ns);
    music_stop_module(module);
    music_free_module(module);
    music_close();
  }
  const std::string said = testing::internal::GetCapturedStderr();
  const std::string message = "No audio device could be opened";
  ASSERT_NE(said.find(message), std::string::npos) << said;
  EXPECT_EQ(said.find(message, said.find(message) + 1), std::string::npos) << said;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST(music_kit, a_wait_returns_when_the_next_row_is_heard) {
  const std::string path = song_path();
  for (const bool silent : {true, false}) {
    SCOPED_TRACE(silent ? "No Sound" : "SDL's stand-in device");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    music_set_defaults();
    kit_settings().no_sound = silent;
    music_init();
    music_module* module = music_load_module(path.c_str());
    music_play_module(module, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (int wait = 0; wait < 5; ++wait) {
      const int64_t before = rows_into_song(reading());
      // Long enough to miss nothing, short enough to show it was not the time-out that ended it.
      music_wait_next_row(row_ns * 3);
      EXPECT_EQ(rows_into_song(reading()), before + 1);
    }
    const int64_t start = platform_time_ns();
    music_wait_next_row(row_ns * 3);
    // It ended at the row start, not at the time-out.
    EXPECT_LT(platform_time_ns() - start, 2 * row_ns);
    music_stop_module(module);
    music_free_module(module);
    music_close();
  }
}

// The command line's device and rate are the kit's defaults, and what it plays with.
TEST(music_kit, the_requested_device_and_rate_are_its_defaults) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  sound_request request;
  request.device = "";
  request.no_sound = true;
  request.rate = 22050;
  request.screen = setup_screen::never;
  zelto::sdl::open_platform({.sound = request});
  music_set_defaults();
  EXPECT_TRUE(kit_settings().no_sound);
  EXPECT_EQ(kit_settings().rate, 22050);
  EXPECT_EQ(kit_settings().bits, 16);
  EXPECT_EQ(music_config_screen(), 0);
  music_init();
  EXPECT_EQ(zelto::sdl::state().audio.format().rate, 22050);
  music_close();

  zelto::sdl::open_platform({});
  music_set_defaults();
  EXPECT_FALSE(kit_settings().no_sound);
  EXPECT_EQ(kit_settings().rate, 44100);
}

}  // namespace
