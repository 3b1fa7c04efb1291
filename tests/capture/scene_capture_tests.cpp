// scene_capture_tests.cpp: zelto-capture --scenes, which starts its run at the first scene's start
// state: from that scene's first frame on, its frame log is the whole show's, line for line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/capture/libxmp_reference.h"
#include "tests/capture/run_capture_program.h"
#include "tests/platform/s3m_writer.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> log_lines(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int scene_of(const std::string& line) {
  std::istringstream fields(line);
  std::string frame, time, position, row;
  int scene = -1;
  fields >> frame >> time >> position >> row >> scene;
  return scene;
}

// The data file's size, of random bytes from a fixed seed.
std::string random_data_file() {
  const fs::path path =
      fs::temp_directory_path() / ("zelto-scenes-random-" + std::to_string(getpid()) + ".dat");
  std::mt19937 bytes(20260101);
  std::ofstream out(path, std::ios::binary);
  for (int i = 0; i < 345216; ++i) out << static_cast<char>(bytes() & 255);
  return path.string();
}

// A song unlike the show's: square-wave notes, two ticks a row at the fastest tempo, 21 positions.
std::string another_song() {
  const fs::path path =
      fs::temp_directory_path() / ("zelto-scenes-song-" + std::to_string(getpid()) + ".s3m");
  s3m_song song = plain_song(21);
  song.speed = 2;
  song.tempo = 255;
  write_s3m(path.string(), song);
  return path.string();
}

class scene_capture : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const fs::path& folder : folders) fs::remove_all(folder);
  }

  // The whole show's log, then for every scene N the log of --scenes N-8, which must be the whole
  // log's header and its lines from scene N's first frame on.
  void expect_each_scene_on_as_the_whole_show(const std::string& data, const std::string& module,
                                              const std::vector<std::string>& pace) {
    folders.push_back(show_folder("scenes", data, module));
    const fs::path folder = folders.back();
    ASSERT_EQ(run_capture_program(folder, with({"--no-video", "--log", "whole.log"}, pace)).status, 0);
    const std::vector<std::string> whole = log_lines(folder / "whole.log");
    for (int scene = 1; scene <= 8; ++scene) {
      SCOPED_TRACE("scene " + std::to_string(scene));
      const std::string log = "from-" + std::to_string(scene) + ".log";
      const capture_result run = run_capture_program(
          folder, with({"--no-video", "--log", log, "--scenes", std::to_string(scene) + "-8"}, pace));
      ASSERT_EQ(run.status, 0) << run.err;
      const std::vector<std::string> expected = scenes_of(whole, scene, 8);
      ASSERT_GT(expected.size(), 1u);
      EXPECT_EQ(log_lines(folder / log), expected);
    }
  }

  static std::vector<std::string> with(std::vector<std::string> words, const std::vector<std::string>& more) {
    words.insert(words.end(), more.begin(), more.end());
    return words;
  }

  // The header and the lines of scenes first to last.
  static std::vector<std::string> scenes_of(const std::vector<std::string>& log, int first, int last) {
    std::vector<std::string> chosen{log.front()};
    for (size_t i = 1; i < log.size(); ++i)
      if (scene_of(log[i]) >= first && scene_of(log[i]) <= last) chosen.push_back(log[i]);
    return chosen;
  }

  std::vector<fs::path> folders;
};

TEST_F(scene_capture, from_each_scene_on_the_projects_files) {
  expect_each_scene_on_as_the_whole_show(ZELTO_DATA_FILE, fast_module(), {});
}

TEST_F(scene_capture, from_each_scene_on_random_bytes_and_another_song) {
  expect_each_scene_on_as_the_whole_show(random_data_file(), another_song(), {});
}

TEST_F(scene_capture, from_each_scene_on_at_50_frames_a_second_and_22050_hz) {
  expect_each_scene_on_as_the_whole_show(ZELTO_DATA_FILE, fast_module(), {"--fps", "50", "--rate", "22050"});
}

TEST_F(scene_capture, from_each_scene_on_random_bytes_and_another_song_at_50_frames_a_second_and_22050_hz) {
  expect_each_scene_on_as_the_whole_show(random_data_file(), another_song(),
                                         {"--fps", "50", "--rate", "22050"});
}

TEST_F(scene_capture, a_range_of_scenes_ends_with_the_last_frame_of_its_last_scene) {
  folders.push_back(show_folder("scenes", ZELTO_DATA_FILE, fast_module()));
  const fs::path folder = folders.back();
  ASSERT_EQ(run_capture_program(folder, {"--no-video", "--log", "whole.log"}).status, 0);
  ASSERT_EQ(run_capture_program(folder, {"--no-video", "--log", "some.log", "--scenes", "3-5"}).status, 0);
  EXPECT_EQ(log_lines(folder / "some.log"), scenes_of(log_lines(folder / "whole.log"), 3, 5));
}

}  // namespace
