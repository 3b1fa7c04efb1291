// config_screen_tests.cpp: the sound set-up screen in a real terminal (tmux): its texts, the
// keys, a chosen mixing rate reaching the kit, Esc going on with the defaults, the terminal's
// settings unchanged afterwards, and no screen at all when not run from a terminal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/platform/s3m_writer.h"

namespace {

// One folder per test process, so that tests may run side by side.
const std::filesystem::path work_folder =
    std::filesystem::path(testing::TempDir()) / ("setup_screen_" + std::to_string(getpid()));

std::string run(const std::string& command) {
  std::string output;
  if (std::FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
    char chunk[4096];
    size_t length = 0;
    while ((length = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, length);
    pclose(pipe);
  }
  return output;
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// One tmux server of its own, with the probe in a terminal of the given size (and the settings
// file, when one is named).
class terminal_session {
  // Sessions started so far; each has a server of its own, as one ending may still be shutting down.
  static inline int sessions = 0;

 public:
  // `audio` is the environment of SDL's audio: its stand-in driver unless told.
  terminal_session(int columns, int rows, const std::string& settings = "",
                   const std::string& audio = "SDL_AUDIODRIVER=dummy")
      : socket_("zelto-setup-" + std::to_string(getpid()) + "-" + std::to_string(++sessions)) {
    std::filesystem::create_directories(work_folder);
    module_ = (work_folder / "song.s3m").string();
    s3m_song song = plain_song(1);
    song.speed = 2;
    write_s3m(module_, song);
    report_ = work_folder / "report.txt";
    std::filesystem::remove(report_);
    const std::filesystem::path folder = work_folder;
    // The terminal's settings are noted before and after the probe, to compare.
    const std::string script = "stty -a > " + (folder / "before.txt").string() + "; " + audio + " " +
                               SETUP_PROBE + " " + module_ + " " + report_.string() + " " + settings +
                               "; stty -a > " + (folder / "after.txt").string() + "; sleep 60";
    tmux("new-session -d -s setup -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " '" +
         script + "'");
  }
  ~terminal_session() { tmux("kill-server"); }

  std::string tmux(const std::string& arguments) const {
    return run("tmux -L " + socket_ + " -f /dev/null " + arguments);
  }
  std::string screen() const { return tmux("capture-pane -p -t setup"); }
  void keys(const std::string& names) const { tmux("send-keys -t setup " + names); }

  // Waits up to 5 s for the screen to show `text`.
  bool shows(const std::string& text) const {
    for (int tries = 0; tries < 100; ++tries) {
      if (screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  // Waits up to 10 s for the probe's report.
  std::string report() const {
    for (int tries = 0; tries < 200 && read_file(work_folder / "after.txt").empty(); ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return read_file(report_);
  }

  std::string module_path() const { return module_; }

 private:
  std::string socket_;
  std::string module_;
  std::filesystem::path report_;
};

class config_screen_test : public testing::Test {
 protected:
  void SetUp() override {
    if (run("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
    std::filesystem::remove(work_folder / "after.txt");
  }
  static bool terminal_unchanged() {
    const std::string before = read_file(work_folder / "before.txt");
    return !before.empty() && before == read_file(work_folder / "after.txt");
  }
};

TEST_F(config_screen_test, asks_its_questions_and_a_chosen_rate_reaches_the_kit) {
  const terminal_session session(80, 25);
  ASSERT_TRUE(session.shows("Select Sound Card")) << session.screen();
  const std::string first = session.screen();
  EXPECT_NE(first.find("MIDAS Sound System v0.40a configuration"), std::string::npos) << first;
  EXPECT_NE(first.find("Use arrows to select, Enter to confirm or Esc to cancel"), std::string::npos)
      << first;
  EXPECT_NE(first.find("No Sound"), std::string::npos) << first;
  session.keys("Enter");
  ASSERT_TRUE(session.shows("Select mixing rate")) << session.screen();
  EXPECT_NE(session.screen().find("11025 Hz"), std::string::npos);
  // From the preselected 44100 Hz, two up: 22050 Hz.
  session.keys("Up Up Enter");
  ASSERT_TRUE(session.shows("Select output mode")) << session.screen();
  EXPECT_NE(session.screen().find("16-bit stereo"), std::string::npos);
  session.keys("Enter");
  const std::string report = session.report();
  EXPECT_NE(report.find("confirmed=1 no_sound=0 device='' rate=22050 bits=16 channels=2 output_rate=22050"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("moved_on=1"), std::string::npos) << report;
  EXPECT_TRUE(terminal_unchanged());
}

TEST_F(config_screen_test, esc_on_the_first_question_goes_on_with_the_defaults) {
  const terminal_session session(80, 25);
  ASSERT_TRUE(session.shows("Select Sound Card")) << session.screen();
  session.keys("Down Escape");
  const std::string report = session.report();
  EXPECT_NE(report.find("confirmed=0 no_sound=0 device='' rate=44100 bits=16 channels=2 output_rate=44100"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("moved_on=1"), std::string::npos) << report;
  EXPECT_TRUE(terminal_unchanged());
}

TEST_F(config_screen_test, no_sound_asks_nothing_more_and_a_small_terminal_still_works) {
  const terminal_session session(50, 10);
  ASSERT_TRUE(session.shows("Select Sound Card")) << session.screen();
  EXPECT_NE(session.screen().find("MIDAS Sound System"), std::string::npos) << session.screen();
  // "No Sound" is the last card; one Enter ends the screen, with neither a rate nor a mode asked.
  session.keys("End Enter");
  const std::string report = session.report();
  EXPECT_NE(report.find("confirmed=1 no_sound=1 device='' rate=44100 bits=16 channels=2"), std::string::npos)
      << report;
  EXPECT_NE(report.find("moved_on=1"), std::string::npos) << report;
  EXPECT_EQ(session.screen().find("Select mixing rate"), std::string::npos) << session.screen();
  EXPECT_TRUE(terminal_unchanged());
}

TEST_F(config_screen_test, without_a_sound_system_no_sound_is_the_first_choice) {
  // A sound server that is not there: SDL finds no output at all.
  const terminal_session session(80, 25, "", "SDL_AUDIODRIVER=pulseaudio PULSE_SERVER=unix:/nonexistent");
  ASSERT_TRUE(session.shows("Select Sound Card")) << session.screen();
  EXPECT_NE(session.screen().find("No Sound"), std::string::npos) << session.screen();
  EXPECT_EQ(session.screen().find("Default audio output"), std::string::npos) << session.screen();
  session.keys("Enter");
  const std::string report = session.report();
  EXPECT_NE(report.find("confirmed=1 no_sound=1"), std::string::npos) << report;
  EXPECT_NE(report.find("moved_on=1"), std::string::npos) << report;
  EXPECT_TRUE(terminal_unchanged());
}

TEST_F(config_screen_test, confirmed_choices_are_offered_first_next_time) {
  const std::filesystem::path settings = work_folder / "config/zelto/sound.conf";
  std::filesystem::remove(settings);
  {
    const terminal_session session(80, 25, settings.string());
    ASSERT_TRUE(session.shows("Select Sound Card")) << session.screen();
    session.keys("Enter");
    ASSERT_TRUE(session.shows("Select mixing rate")) << session.screen();
    session.keys("Up Up Enter");
    ASSERT_TRUE(session.shows("Select output mode")) << session.screen();
    session.keys("Up Up Enter");
    EXPECT_NE(session.report().find("rate=22050 bits=8 channels=2"), std::string::npos);
  }
  EXPECT_NE(read_file(settings).find("rate = 22050"), std::string::npos) << read_file(settings);
  std::filesystem::remove(work_folder / "after.txt");
  const terminal_session again(80, 25, settings.string());
  ASSERT_TRUE(again.shows("Select Sound Card")) << again.screen();
  again.keys("Enter");
  ASSERT_TRUE(again.shows("Select mixing rate")) << again.screen();
  again.keys("Enter");
  ASSERT_TRUE(again.shows("Select output mode")) << again.screen();
  again.keys("Enter");
  EXPECT_NE(again.report().find("confirmed=1 no_sound=0 device='' rate=22050 bits=8 channels=2"),
            std::string::npos);
  EXPECT_TRUE(terminal_unchanged());
}

TEST_F(config_screen_test, a_broken_settings_file_is_one_line_and_the_defaults) {
  const std::filesystem::path settings = work_folder / "broken.conf";
  std::filesystem::create_directories(work_folder);
  std::ofstream(settings) << "rate = 22050\nbits = many\n";
  const terminal_session session(80, 25, settings.string());
  ASSERT_TRUE(session.shows("Select Sound Card")) << session.screen();
  session.keys("Escape");
  EXPECT_NE(session.report().find("confirmed=0 no_sound=0 device='' rate=44100 bits=16"), std::string::npos);
  EXPECT_TRUE(session.shows("Ignoring the settings file " + settings.string() + ": line 2"))
      << session.screen();
  EXPECT_NE(read_file(settings).find("bits = many"), std::string::npos);
}

TEST(config_screen, is_not_shown_when_not_run_from_a_terminal) {
  std::filesystem::create_directories(work_folder);
  const std::string module = (work_folder / "plain.s3m").string();
  write_s3m(module, plain_song(1));
  const std::string report = (work_folder / "piped.txt").string();
  const std::string output = run(std::string("SDL_AUDIODRIVER=dummy ") + SETUP_PROBE + " " + module + " " +
                                 report + " < /dev/null | cat");
  EXPECT_EQ(output, "");
  EXPECT_NE(read_file(report).find("confirmed=0 no_sound=0 device='' rate=44100 bits=16 channels=2"),
            std::string::npos);
}

}  // namespace
