// desktop_window_tests.cpp: the program's window as the desktop sees it, under an X server of the
// test's own with no window manager: the name and class the taskbar shows, the pointer hidden over
// the picture, and the window that leaving full screen gives.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <thread>

#include "tests/hardening/show_files.h"
#include "tests/hardening/show_process.h"
#include "tests/hardening/x_display.h"

namespace {

namespace fs = std::filesystem;

// Waits up to 20 s for the window of `pid` to be there and `good`.
template <typename Good>
std::optional<window_facts> wait_for_window(const x_display& display, pid_t pid, Good good) {
  for (int tries = 0; tries < 200; ++tries) {
    const std::optional<window_facts> facts = display.window_facts_of(pid);
    if (facts && good(*facts)) return facts;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return display.window_facts_of(pid);
}

// Whether the pointer is hidden over the window within 5 s (the window is made before the
// program hides the pointer over it).
bool pointer_hidden_soon(const x_display& display, pid_t pid) {
  for (int tries = 0; tries < 50; ++tries) {
    if (display.pointer_hidden_over(pid) == true) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

show_process start_show(const x_display& display, const fs::path& folder,
                        const std::vector<std::string>& arguments) {
  return show_process({ZELTO_PROGRAM,
                       arguments,
                       folder,
                       {"DISPLAY=" + display.name(), without_leak_scan(), "SDL_AUDIODRIVER=dummy"},
                       {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY", "SDL_VIDEO_X11_WMCLASS"}});
}

// Ends the show with SIGTERM: it shuts down as at its end.
void stop_as_usual(show_process& show) {
  show.stop(SIGTERM);
  const ending end = show.wait(30);
  EXPECT_EQ(end.status, 128 + SIGTERM) << end.err;
  EXPECT_EQ(end.out, sign_off);
}

TEST(desktop_window, named_after_the_show_with_the_pointer_hidden_over_the_picture) {
  const x_display display;
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
  const fs::path folder = show_folder("window-name");
  show_process show = start_show(display, folder, {"--no-setup", "--loop"});
  const std::optional<window_facts> facts =
      wait_for_window(display, show.pid(), [](const window_facts& f) { return f.width == 960; });
  ASSERT_TRUE(facts);
  EXPECT_EQ(facts->title, "Vimmelkoor");
  EXPECT_EQ(facts->instance, "Vimmelkoor");
  EXPECT_EQ(facts->class_name, "Vimmelkoor");
  // The default window, centred on the 1024 x 768 screen.
  EXPECT_EQ(facts->x, 32);
  EXPECT_EQ(facts->y, 24);
  EXPECT_EQ(facts->height, 720);
  EXPECT_TRUE(pointer_hidden_soon(display, show.pid()));
  stop_as_usual(show);
  fs::remove_all(folder);
}

TEST(desktop_window, leaving_full_screen_gives_the_default_window_centred) {
  const x_display display;
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
  const fs::path folder = show_folder("window-full-screen");
  show_process show = start_show(display, folder, {"--no-setup", "--loop", "--fullscreen"});
  const std::optional<window_facts> full =
      wait_for_window(display, show.pid(), [](const window_facts& f) { return f.width == 1024; });
  ASSERT_TRUE(full);
  EXPECT_EQ(full->x, 0);
  EXPECT_EQ(full->y, 0);
  EXPECT_EQ(full->height, 768);
  EXPECT_TRUE(pointer_hidden_soon(display, show.pid()));

  // The pointer moved over the window brings it the keyboard's focus, which SDL takes 200 ms later,
  // reading the keyboard's state again: a key pressed before then could lose its Alt.
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  ASSERT_TRUE(display.press_alt_enter_on(show.pid()));
  const std::optional<window_facts> windowed =
      wait_for_window(display, show.pid(), [](const window_facts& f) { return f.width != 1024; });
  ASSERT_TRUE(windowed);
  EXPECT_EQ(windowed->width, 960);
  EXPECT_EQ(windowed->height, 720);
  EXPECT_EQ(windowed->x, 32);
  EXPECT_EQ(windowed->y, 24);
  EXPECT_TRUE(pointer_hidden_soon(display, show.pid()));
  stop_as_usual(show);
  fs::remove_all(folder);
}

}  // namespace
