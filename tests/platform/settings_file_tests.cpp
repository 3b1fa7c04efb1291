// The remembered set-up choices: read back as written, and a file that cannot be used ignored.
#include "platform/sdl/settings_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(settings_file, lives_under_the_config_home) {
  EXPECT_EQ(settings_file_path("/cfg", "/home/u"), fs::path("/cfg/zelto/sound.conf"));
  EXPECT_EQ(settings_file_path(nullptr, "/home/u"), fs::path("/home/u/.config/zelto/sound.conf"));
  EXPECT_EQ(settings_file_path("relative", "/home/u"), fs::path("/home/u/.config/zelto/sound.conf"));
  EXPECT_EQ(settings_file_path(nullptr, nullptr), fs::path());
}

TEST(settings_file, reads_back_what_it_writes) {
  sound_settings chosen;
  chosen.device_name = "USB Audio = front";
  chosen.no_sound = false;
  chosen.rate = 22050;
  chosen.bits = 8;
  chosen.channels = 1;
  std::string problem;
  const auto read = parse_settings(format_settings(chosen), problem);
  ASSERT_TRUE(read) << problem;
  EXPECT_EQ(read->device_name, chosen.device_name);
  EXPECT_EQ(read->rate, 22050);
  EXPECT_EQ(read->bits, 8);
  EXPECT_EQ(read->channels, 1);
  EXPECT_FALSE(read->no_sound);
  EXPECT_TRUE(parse_settings("# nothing chosen\n\n", problem));
}

TEST(settings_file, refuses_what_it_does_not_know) {
  for (const char* text : {"rate = 1\n", "rate = fast\n", "bits = 12\n", "channels = 3\n",
                           "no-sound = maybe\n", "volume = 11\n", "just words\n", "\x01\x02\xff"}) {
    std::string problem;
    EXPECT_FALSE(parse_settings(text, problem)) << text;
    EXPECT_NE(problem.find("line 1"), std::string::npos) << problem;
  }
}

class settings_folder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zelto-settings-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    fs::permissions(folder, fs::perms::owner_all);
    fs::remove_all(folder);
  }
  // Standard error while `action` runs.
  template <typename Action>
  std::string stderr_of(Action action) {
    ::testing::internal::CaptureStderr();
    action();
    return ::testing::internal::GetCapturedStderr();
  }
  fs::path folder;
};

TEST_F(settings_folder, writes_its_folder_and_reads_it_back) {
  const fs::path file = folder / "config/zelto/sound.conf";
  sound_settings chosen;
  chosen.no_sound = true;
  EXPECT_EQ(stderr_of([&] { write_settings_file(file, chosen); }), "");
  std::optional<sound_settings> read;
  EXPECT_EQ(stderr_of([&] { read = read_settings_file(file); }), "");
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->no_sound);
  EXPECT_FALSE(fs::exists(file.string() + ".partial"));
  EXPECT_EQ(stderr_of([&] { read = read_settings_file(folder / "none.conf"); }), "");
  EXPECT_FALSE(read);
}

TEST_F(settings_folder, a_file_it_cannot_use_is_one_line_and_no_settings) {
  const fs::path broken = folder / "broken.conf";
  std::ofstream(broken) << "rate = 44100\nbits = 24\n";
  const fs::path not_a_file = folder / "folder.conf";
  fs::create_directory(not_a_file);
  for (const fs::path& file : {broken, not_a_file}) {
    std::optional<sound_settings> read;
    const std::string said = stderr_of([&] { read = read_settings_file(file); });
    EXPECT_FALSE(read);
    EXPECT_EQ(said.rfind("Ignoring the settings file " + file.string() + ": ", 0), 0u) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
  }
  EXPECT_NE(stderr_of([&] { read_settings_file(broken); }).find("line 2"), std::string::npos);
}

TEST_F(settings_folder, a_file_it_cannot_write_is_one_line_and_nothing_left_behind) {
  // A file where its folder should be, and a folder with things in it where the file should be.
  std::ofstream(folder / "blocker") << "x";
  const fs::path occupied = folder / "occupied.conf";
  fs::create_directories(occupied / "inside");
  for (const fs::path& file : {folder / "blocker/sound.conf", occupied}) {
    const std::string said = stderr_of([&] { write_settings_file(file, sound_settings{}); });
    EXPECT_EQ(said.rfind("Cannot remember the sound settings in " + file.string() + ": ", 0), 0u) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    std::error_code unreachable;
    EXPECT_FALSE(fs::exists(file.string() + ".partial", unreachable));
  }
  EXPECT_TRUE(fs::exists(occupied / "inside"));
}

}  // namespace
