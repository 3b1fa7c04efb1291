// leak_check_test.cpp: the real program plays the whole show under a virtual X display and leaks
// nothing of ours: under LeakSanitizer in a sanitized build, under valgrind in any other. Memory that
// system libraries keep for good is listed in the suppression files beside this one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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

TEST(leak_check, TheWholeShowUnderXLeaksNothingOfOurs) {
  const x_display display;
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
  const fs::path folder = show_folder("leaks");
  const fs::path report = folder / "leaks.log";
  launch how{ZELTO_PROGRAM,
             {},
             folder,
             {"DISPLAY=" + display.name(), "SDL_AUDIODRIVER=dummy"},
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
  const ending end = show.wait(show_length() + 120);
  EXPECT_EQ(end.status, 0) << file_text(report);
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

}  // namespace
