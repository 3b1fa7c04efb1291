// The show's start-up and shutdown order, seen as the log of platform and music kit calls and as
// the events a tool follows.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "show/demo_main.h"

namespace zelto {

namespace {

namespace fs = std::filesystem;
using log_t = std::vector<std::string>;

const log_t start_up = {"music_set_defaults", "music_config_screen", "music_init",   "music_load_module",
                        "music_play_module",  "open_display",        "take_keyboard"};
const log_t shutdown = {"release_keyboard", "close_display", "music_stop_module", "music_free_module",
                        "music_close"};

log_t concat(log_t a, const log_t& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class demo_main_test : public ::testing::Test {
 protected:
  void SetUp() override {
    headless_reset();
    headless_script_music(headless_regular_song(21, 1'000'000));
    folder = fs::temp_directory_path() / ("zelto-demo-main-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // A data file that is all end of file still plays: every byte reads as 255.
    std::ofstream(folder / "zelto.dat", std::ios::binary).put('\0');
  }
  void TearDown() override { fs::remove_all(folder); }

  int run(const fs::path& data_file, const char* data_file_search = nullptr) {
    const std::string name = data_file.string();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = demo_main(show_files{name.c_str(), "zeltomod.s3m", data_file_search});
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
    return status;
  }

  fs::path folder;
  std::string out, err;
};

TEST_F(demo_main_test, starts_and_shuts_down_in_order) {
  EXPECT_EQ(run(folder / "zelto.dat"), 0);
  EXPECT_EQ(headless_log(), concat(start_up, shutdown));
  EXPECT_EQ(out, "Haldorn - Vimmelkoor...");
  EXPECT_EQ(err, "");
}

// A tool follows the show by these events: the music's start, the frames, the picture's close.
TEST_F(demo_main_test, the_observer_hears_the_music_start_then_the_frames_then_the_picture_close) {
  std::vector<size_t> kinds;
  headless_observe([&](const headless_event& event) { kinds.push_back(event.index()); });
  EXPECT_EQ(run(folder / "zelto.dat"), 0);
  const size_t started = headless_event{music_started{}}.index(),
               shown = headless_event{frame_shown{}}.index(),
               closed = headless_event{display_closed{}}.index();
  ASSERT_GT(kinds.size(), 2u);
  EXPECT_EQ(kinds.front(), started);
  EXPECT_EQ(kinds.back(), closed);
  EXPECT_TRUE(std::all_of(kinds.begin() + 1, kinds.end() - 1, [&](size_t k) { return k == shown; }));
}

TEST_F(demo_main_test, missing_data_file_touches_neither_music_nor_keyboard) {
  // A FIFO would block a plain open until a writer came.
  ASSERT_EQ(mkfifo((folder / "fifo.dat").c_str(), 0600), 0);
  for (const fs::path& bad : {folder / "absent.dat", folder, folder / "fifo.dat"}) {
    headless_reset();
    EXPECT_EQ(run(bad), 1);
    EXPECT_EQ(headless_log(), log_t{"close_display"}) << bad;
    EXPECT_EQ(err, "Cannot open demo datafile.\n");
    EXPECT_EQ(out, "Haldorn - Vimmelkoor...");
  }
  // Where the file was looked for comes first, on a line of its own; an open file never says it.
  headless_reset();
  EXPECT_EQ(run(folder / "absent.dat", "Looked for absent.dat here."), 1);
  EXPECT_EQ(err, "Looked for absent.dat here.\nCannot open demo datafile.\n");
  headless_stop_at(0);
  EXPECT_EQ(run(folder / "zelto.dat", "Looked for zelto.dat here."), 0);
  EXPECT_EQ(err, "");
}

TEST_F(demo_main_test, stop_request_runs_the_normal_shutdown) {
  headless_stop_at(5'000'000);
  EXPECT_EQ(run(folder / "zelto.dat"), 0);
  EXPECT_EQ(headless_log(), concat(start_up, shutdown));
  EXPECT_EQ(out, "Haldorn - Vimmelkoor...");
  EXPECT_LT(headless_time_ns(), 64'000'000);
}

TEST_F(demo_main_test, stop_request_on_the_set_up_screen_starts_nothing_more) {
  headless_stop_at(0);
  EXPECT_EQ(run(folder / "zelto.dat"), 0);
  EXPECT_EQ(headless_log(), (log_t{"music_set_defaults", "music_config_screen", "music_close"}));
  EXPECT_EQ(out, "Haldorn - Vimmelkoor...");
  EXPECT_EQ(err, "");
}

TEST_F(demo_main_test, no_display_ends_with_status_one_before_the_music_starts) {
  headless_set_display_available(false);
  EXPECT_EQ(run(folder / "zelto.dat"), 1);
  EXPECT_EQ(headless_log(), log_t{"close_display"});
  EXPECT_EQ(out, "");
  EXPECT_NE(err, "");
}

}  // namespace

}  // namespace zelto
