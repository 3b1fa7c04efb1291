// The remembered set-up choices: read back as written, and a file that cannot be used ignored.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <future>
#include <string>

#include "platform/sdl/settings_file.h"

namespace {

namespace fs = std::filesystem;

// The config home is used only when it is an absolute path; otherwise the file goes under the home
// folder's .config, and with neither given the path is empty.
TEST(settings_file, lives_under_the_config_home) {
  EXPECT_EQ(settings_file_path("/cfg", "/home/u"), fs::path("/cfg/zelto/sound.conf"));
  EXPECT_EQ(settings_file_path(nullptr, "/home/u"), fs::path("/home/u/.config/zelto/sound.conf"));
  EXPECT_EQ(settings_file_path("relative", "/home/u"), fs::path("/home/u/.config/zelto/sound.conf"));
  EXPECT_EQ(settings_file_path(nullptr, nullptr), fs::path());
}

TEST(settings_file, reads_back_what_it_writes) {
  sound_settings chosen;
  // A device name that itself contains " = " still reads back whole.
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
  // A text of only comments and blank lines is accepted.
  EXPECT_TRUE(parse_settings("# nothing chosen\n\n", problem));
}

remembered_window window_choices(bool fullscreen, int width, int height, bool integer_scale) {
  return {fullscreen, width, height, integer_scale};
}

TEST(settings_file, reads_back_the_windows_choices_and_refuses_a_bad_one) {
  const remembered_window chosen = window_choices(true, 1280, 960, false);
  std::string problem;
  remembered_window read;
  ASSERT_TRUE(parse_settings(format_settings(sound_settings{}, chosen), problem, &read)) << problem;
  EXPECT_EQ(read.fullscreen, true);
  EXPECT_EQ(read.width, 1280);
  EXPECT_EQ(read.height, 960);
  EXPECT_EQ(read.integer_scale, false);
  // Lines not written are not set.
  ASSERT_TRUE(parse_settings(format_settings(sound_settings{}), problem, &read));
  // `read` still holds the previous parse's choices here, so this also shows that parsing clears
  // them first.
  EXPECT_FALSE(read.fullscreen || read.width || read.height || read.integer_scale);
  // Refused values: a width under 320, a missing or extra dimension, a boolean given as a number,
  // and a word that is not a boolean.
  for (const char* text : {"window = 319x240\n", "window = 800\n", "window = 800x600x2\n", "fullscreen = 1\n",
                           "integer-scale = maybe\n"})
    EXPECT_FALSE(parse_settings(text, problem)) << text;
}

TEST(settings_file, the_command_line_wins_over_the_remembered_window) {
  const remembered_window kept = window_choices(true, 800, 600, true);
  window_options asked;
  asked.display = 1;
  // Fields left unset in `asked` are taken from the remembered window, while the display, which
  // the remembered window does not hold, keeps the asked value.
  const window_options plain = with_remembered(asked, kept);
  EXPECT_TRUE(plain.fullscreen);
  EXPECT_EQ(plain.width, 800);
  EXPECT_EQ(plain.height, 600);
  EXPECT_TRUE(plain.integer_scale);
  EXPECT_EQ(plain.display, 1);
  asked.width = 1024;
  asked.height = 768;
  // A size given on the command line replaces the remembered size.
  const window_options sized = with_remembered(asked, kept);
  EXPECT_EQ(sized.width, 1024);
  EXPECT_EQ(sized.height, 768);
  // With nothing asked and nothing remembered, the result stays windowed with width 0.
  const window_options nothing_kept = with_remembered(window_options{}, remembered_window{});
  EXPECT_FALSE(nothing_kept.fullscreen || nothing_kept.integer_scale);
  EXPECT_EQ(nothing_kept.width, 0);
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
  // Each test gets a fresh folder from mkdtemp, so the tests never see each other's files.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zelto-settings-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    // Owner permissions are restored before removal, so a test that changed them still leaves
    // nothing behind.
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
  // Writing creates the missing config/zelto folders without a word on standard error.
  EXPECT_EQ(stderr_of([&] { write_settings_file(file, chosen); }), "");
  std::optional<sound_settings> read;
  EXPECT_EQ(stderr_of([&] { read = read_settings_file(file); }), "");
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->no_sound);
  // The write goes through a ".partial" file, which must be gone once it has finished.
  EXPECT_FALSE(fs::exists(file.string() + ".partial"));
  // A missing file means no settings and no message.
  EXPECT_EQ(stderr_of([&] { read = read_settings_file(folder / "none.conf"); }), "");
  EXPECT_FALSE(read);
}

TEST_F(settings_folder, a_file_it_cannot_use_is_one_line_and_no_settings) {
  const fs::path broken = folder / "broken.conf";
  std::ofstream(broken) << "rate = 44100\nbits = 24\n";
  const fs::path not_a_file = folder / "folder.conf";
  fs::create_directory(not_a_file);
  // One file holds a value that is refused (24 bits), and the other path is a folder; both must
  // give a single line starting with the "Ignoring" prefix.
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
  // In one case a regular file stands where a parent folder should be; in the other a non-empty
  // folder stands where the file should be.
  for (const fs::path& file : {folder / "blocker/sound.conf", occupied}) {
    const std::string said = stderr_of([&] { write_settings_file(file, sound_settings{}); });
    EXPECT_EQ(said.rfind("Cannot remember the sound settings in " + file.string() + ": ", 0), 0u) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    std::error_code unreachable;
    // The error_code overload keeps a path through a regular file from throwing.
    EXPECT_FALSE(fs::exists(file.string() + ".partial", unreachable));
  }
  // A failed write does not remove what occupied the file's place.
  EXPECT_TRUE(fs::exists(occupied / "inside"));
}

TEST_F(settings_folder, two_writers_at_once_each_write_a_whole_file_of_their_own) {
  const fs::path file = folder / "sound.conf";
  sound_settings first;
  first.device_name = "first writer's device, with a name long enough to outlast the other's";
  first.rate = 22050;
  sound_settings second;
  second.no_sound = true;
  // The first writer stops between its write and its rename while the second one writes whole.
  std::promise<void> second_done;
  std::string said = stderr_of([&] {
    std::future<void> first_writer = std::async(std::launch::async, [&] {
      // The third argument runs between the write and the rename, so the first writer waits there
      // until the second has finished.
      write_settings_file(file, first, [&] { second_done.get_future().wait(); });
    });
    write_settings_file(file, second);
    // The second writer's file is already whole in place before the first writer renames.
    ASSERT_TRUE(read_settings_file(file)->no_sound);
    second_done.set_value();
    first_writer.get();
  });
  EXPECT_EQ(said, "");
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The last rename wins and the file is exactly the first writer's text; its longer device name
  // would show as leftover bytes if both writers shared one temporary file.
  EXPECT_EQ(text, format_settings(first));
  // Exactly one entry remains, so neither writer leaves a temporary file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(settings_folder, the_windows_choices_and_the_sound_settings_keep_each_other) {
  const fs::path file = folder / "zelto/sound.conf";
  sound_settings sound;
  sound.rate = 22050;
  EXPECT_EQ(stderr_of([&] { write_settings_file(file, sound); }), "");
  window_options asked;
  asked.fullscreen = true;
  asked.width = 640;
  asked.height = 480;
  // Both kinds of choice share one file, and each writer keeps the lines written by the other.
  EXPECT_EQ(stderr_of([&] { remember_window(file, asked); }), "");
  EXPECT_EQ(read_settings_file(file)->rate, 22050);
  EXPECT_EQ(read_remembered_window(file).width, 640);
  // The set-up screen's next save keeps the window's choices.
  sound.rate = 32000;
  write_settings_file(file, sound);
  EXPECT_EQ(read_settings_file(file)->rate, 32000);
  const remembered_window kept = read_remembered_window(file);
  EXPECT_EQ(kept.fullscreen, true);
  EXPECT_EQ(kept.height, 480);
  // value_or(true) fails unless integer_scale was stored and is false.
  EXPECT_FALSE(kept.integer_scale.value_or(true));
  // A missing file gives a default remembered window.
  EXPECT_FALSE(read_remembered_window(folder / "none.conf").fullscreen);
}

TEST_F(settings_folder, a_link_is_followed_and_a_folder_named_like_a_temporary_file_left_alone) {
  fs::create_directory(folder / "real");
  fs::create_symlink("real/sound.conf", folder / "sound.conf");
  fs::create_directories(folder / "real/sound.conf.partial/keep");
  sound_settings chosen;
  chosen.rate = 32000;
  // Writing through the link replaces the file it points to and keeps the link; a folder already
  // using the temporary file's name does not stop the write.
  EXPECT_EQ(stderr_of([&] { write_settings_file(folder / "sound.conf", chosen); }), "");
  EXPECT_TRUE(fs::is_symlink(folder / "sound.conf"));
  EXPECT_EQ(read_settings_file(folder / "real/sound.conf")->rate, 32000);
  EXPECT_TRUE(fs::exists(folder / "real/sound.conf.partial/keep"));
}

TEST_F(settings_folder, a_huge_file_is_not_read_and_a_bad_line_is_quoted_short_and_harmless) {
  const fs::path sparse = folder / "sparse.conf";
  { std::ofstream out(sparse); }
  // A sparse 2 GiB file takes no disk space, and it must be refused on its size before any
  // reading.
  fs::resize_file(sparse, uintmax_t{2} << 30);
  const fs::path one_line = folder / "one_line.conf";
  std::ofstream(one_line) << std::string(200'000, 'x');
  const fs::path just_over = folder / "just_over.conf";
  // (limit − 1) + 2 newlines is one byte over the limit.
  std::ofstream(just_over) << std::string(largest_settings_file - 1, '\n') << "\n\n";
  const fs::path just_under = folder / "just_under.conf";
  // "rate = 8000\n" is 12 bytes, so this file is exactly the limit and is still read.
  std::ofstream(just_under) << std::string(largest_settings_file - 12, '\n') << "rate = 8000\n";
  const fs::path escapes = folder / "escapes.conf";
  std::ofstream(escapes, std::ios::binary) << "rate = 44100\n\x1b[2J\x1b]0;title\x07" << std::string(1, '\0')
                                           << "tail " << std::string(100, 'y') << "\n";
  struct test_case {
    fs::path file;
    std::string says;
  };
  const test_case cases[] = {
      {sparse, "it is larger than 64 KiB"},
      {one_line, "it is larger than 64 KiB"},
      {just_over, "it is larger than 64 KiB"},
      {escapes,
       "line 2 (\"\\x1b[2J\\x1b]0;title\\x07\\x00tail yyyyyyyyyyyyyyyyyyyy...\") is not a setting it knows"},
  };
  for (const test_case& c : cases) {
    std::optional<sound_settings> read;
    const std::string said = stderr_of([&] { read = read_settings_file(c.file); });
    EXPECT_FALSE(read);
    // The message is exactly one line: the prefix, the path and the reason.
    EXPECT_EQ(said, "Ignoring the settings file " + c.file.string() + ": " + c.says + "\n");
  }
  std::optional<sound_settings> read;
  EXPECT_EQ(stderr_of([&] { read = read_settings_file(just_under); }), "");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->rate, 8000);
}

}  // namespace
