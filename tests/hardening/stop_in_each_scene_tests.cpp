// stop_in_each_scene_tests.cpp: the real program under a virtual X display, stopped half way through
// each scene by each way a user has: the window's close button, SIGTERM, SIGHUP and SIGINT. Every
// way ends the show through its normal shutdown, in order, with the sign-off, within 200 ms, the
// terminal as it was and nothing left running; status 0, or 128 + N after signal N. The four runs of a scene
// play side by side.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <memory>
#include <thread>

#include "tests/hardening/show_files.h"
#include "tests/hardening/show_process.h"
#include "tests/hardening/shutdown_order.h"
#include "tests/hardening/x_display.h"

namespace {

namespace fs = std::filesystem;

struct way_to_stop {
  const char* name;
  int signal_number;  // 0: the window's close button
};

constexpr way_to_stop ways[] = {
    {"close button", 0}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGINT", SIGINT}};

struct run {
  way_to_stop way;
  fs::path folder;
  std::unique_ptr<show_process> process;
  bool stopped = false;
  bool quiet_when_stopped = false;
  int windows_when_stopped = 0;
};

class stop_in_each_scene : public testing::TestWithParam<int> {};

TEST_P(stop_in_each_scene, every_way_ends_the_show_in_its_shutdown_order_within_a_fifth_of_a_second) {
  const int scene = GetParam();
  const double stop_at = scene_middle(scene);
  ASSERT_GT(stop_at, 0) << "no scene " << scene << " in the capture's frame log";
  const x_display display;
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";

  std::vector<run> runs;
  for (const way_to_stop& way : ways) {
    run r{way, show_folder("stop"), nullptr};
    const launch how{ZELTO_PROGRAM,
                     {},
                     r.folder,
                     {"DISPLAY=" + display.name(), without_leak_scan(), "SDL_AUDIODRIVER=disk",
                      "SDL_DISKAUDIOFILE=" + (r.folder / "sound.raw").string()},
                     {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"},
                     false,
                     true};
    r.process = std::make_unique<show_process>(how);
    runs.push_back(std::move(r));
  }
  // Each run is stopped once the music it has played reaches the middle of the scene.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(stop_at + 20);
  for (size_t waiting = runs.size(); waiting > 0 && std::chrono::steady_clock::now() < deadline;) {
    for (run& r : runs) {
      if (r.stopped || seconds_written(r.folder / "sound.raw") < stop_at) continue;
      r.quiet_when_stopped = r.process->terminal_quiet();
      r.windows_when_stopped = display.windows_of(r.process->pid());
      if (r.way.signal_number == 0) {
        r.process->note_stop();
        display.close_window_of(r.process->pid());
      } else {
        r.process->stop(r.way.signal_number);
      }
      r.stopped = true;
      --waiting;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  for (run& r : runs) {
    SCOPED_TRACE(std::string("scene ") + std::to_string(scene) + ", " + r.way.name);
    EXPECT_TRUE(r.stopped) << "the music did not reach " << stop_at << " s";
    const ending end = r.process->wait(stop_at + 30);
    EXPECT_FALSE(end.timed_out);
    // A signal's stop is an orderly end with the status that names it; the close button is a user's end.
    EXPECT_EQ(end.status, r.way.signal_number == 0 ? 0 : 128 + r.way.signal_number) << end.err;
    EXPECT_EQ(end.out, sign_off);
    EXPECT_EQ(end.err, "");
    EXPECT_TRUE(r.quiet_when_stopped) << "the keyboard was not taken";
    EXPECT_EQ(r.windows_when_stopped, 1);
    EXPECT_EQ(end.terminal_after, end.terminal_before);
    EXPECT_FALSE(end.left_behind);
    EXPECT_EQ(display.windows_of(r.process->pid()), 0);
    EXPECT_LE(end.ms_after_stop, 200.0);
    EXPECT_EQ(shutdown_events(end.calls), normal_shutdown);
    fs::remove_all(r.folder);
  }
}

INSTANTIATE_TEST_SUITE_P(scenes, stop_in_each_scene, testing::Range(1, 9),
                         [](const testing::TestParamInfo<int>& scene) {
                           return "scene" + std::to_string(scene.param);
                         });

}  // namespace
