// leak_check_tests.cpp: the real program plays the show under a virtual X display, to its end or
// stopped half way, and leaks nothing of ours: under LeakSanitizer in a sanitized build, under
// valgrind in any other. Memory that system libraries keep for good is listed in the suppression files.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/hardening/show_files.h"
#include "tests/hardening/show_process.h"
#include "tests/hardening/x_display.h"

namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif

// A run to its end, and one stopped by a signal half way through a 3D scene, whose shutdown starts
// with every part of the show in use.
struct leak_case {
  const char* name;
  int stop_in_scene;  // 0: none, the show plays to its end
};

class leak_check : public testing::TestWithParam<leak_case> {};

TEST_P(leak_check, the_show_under_x_leaks_nothing_of_ours) {
  const leak_case& c = GetParam();
  const x_display display;
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
  const fs::path folder = show_folder("leaks");
  const fs::path report = folder / "leaks.log";
  launch how{ZELTO_PROGRAM,
             {},
             folder,
             {"DISPLAY=" + display.name(), "SDL_AUDIODRIVER=disk",
              "SDL_DISKAUDIOFILE=" + (folder / "sound.raw").string()},
             {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"},
             false,
             false};
  if (sanitized) {
    const char* options = std::getenv("ASAN_OPTIONS");
    how.environment.push_back(std::string("ASAN_OPTIONS=") + (options != nullptr ? options : "") +
                              ":detect_leaks=1:log_path=" + report.string());
    how.environment.push_back("LSAN_OPTIONS=print_suppressions=0:suppressions=" SYSTEM_LEAKS_LSAN);
  } else {
    how.arguments = {"--leak-check=full",
                     "--errors-for-leak-kinds=definite,indirect",
                     "--error-exitcode=99",
                     "--suppressions=" SYSTEM_LEAKS_SUPP,
                     "--log-file=" + report.string(),
                     ZELTO_PROGRAM};
    how.program = VALGRIND;
  }
  show_process show(how);
  if (c.stop_in_scene != 0) {
    const double stop_at = scene_middle(c.stop_in_scene);
    ASSERT_GT(stop_at, 0) << "no scene " << c.stop_in_scene << " in the capture's frame log";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(stop_at + 60);
    while (show.running() && seconds_written(folder / "sound.raw") < stop_at &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(show.running()) << "the show ended before the middle of scene " << c.stop_in_scene;
    show.stop(SIGTERM);
  }
  const ending end = show.wait(show_length() + 120);
  EXPECT_EQ(end.status, c.stop_in_scene == 0 ? 0 : 128 + SIGTERM) << file_text(report);
  EXPECT_EQ(end.out, sign_off);
  EXPECT_EQ(end.err, "");
  if (sanitized) {
    const fs::path written = report.string() + "." + std::to_string(show.pid());
    EXPECT_FALSE(fs::exists(written)) << file_text(written);
  } else {
    EXPECT_NE(file_text(report).find("definitely lost: 0 bytes in 0 blocks"), std::string::npos)
        << file_text(report);
  }
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(runs, leak_check,
                         testing::Values(leak_case{"to_its_end", 0}, leak_case{"stopped_in_scene5", 5}),
                         [](const testing::TestParamInfo<leak_case>& c) {
                           return std::string(c.param.name);
                         });

}  // namespace
