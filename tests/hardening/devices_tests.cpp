// devices_tests.cpp: the real program without a display (no DISPLAY, no WAYLAND_DISPLAY, no stand-in
// driver asked for): one clear message, status 1, no window, the terminal as it was; and without a
// sound device: one line that says so, and the show plays silently to its end on the music's clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "tests/hardening/show_files.h"
#include "tests/hardening/show_process.h"
#include "tests/hardening/shutdown_order.h"
#include "tests/hardening/x_display.h"

namespace {

namespace fs = std::filesystem;

TEST(devices, without_a_display_the_show_says_so_and_ends_with_status_1) {
  const fs::path folder = show_folder("no-display");
  show_process show({ZELTO_PROGRAM,
                     {},
                     folder,
                     {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + (folder / "sound.raw").string()},
                     {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR"},
                     false,
                     true});
  const ending end = show.wait(20);
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(end.err,
            "Cannot open the show's window: no display: no X11 or Wayland display answers (DISPLAY and "
            "WAYLAND_DISPLAY say where they are)\n");
  EXPECT_EQ(end.out, "");
  EXPECT_EQ(end.terminal_after, end.terminal_before);
  EXPECT_FALSE(end.left_behind);
  EXPECT_FALSE(has_event(end.calls, "window opened"));
  EXPECT_FALSE(has_event(end.calls, "terminal quiet"));
  // Found out before the music starts: neither the kit nor the sound device was touched.
  for (const char* started : {"sound device opened", "module loaded", "music started"})
    EXPECT_FALSE(has_event(end.calls, started)) << started;
  EXPECT_TRUE(has_event(end.calls, "data file closed"));
  EXPECT_EQ(seconds_written(folder / "sound.raw"), 0);
  fs::remove_all(folder);
}

TEST(devices, without_a_sound_device_the_show_plays_silently_to_its_end_on_the_musics_clock) {
  const x_display display;
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
  const fs::path folder = show_folder("no-sound");
  // No card of that name: the device cannot be opened, whatever the machine has.
  show_process show({ZELTO_PROGRAM,
                     {},
                     folder,
                     {"DISPLAY=" + display.name(), without_leak_scan(), "SDL_AUDIODRIVER=alsa",
                      "AUDIODEV=zelto-no-such-card"},
                     {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"},
                     false,
                     true});
  const ending end = show.wait(show_length() + 30);
  EXPECT_EQ(end.status, 0);
  EXPECT_EQ(end.out, sign_off);
  const std::string says = "No audio device could be opened (";
  const std::string then = "); the music plays silently.\n";
  EXPECT_EQ(end.err.rfind(says, 0), 0u) << end.err;
  EXPECT_TRUE(end.err.ends_with(then)) << end.err;
  EXPECT_EQ(end.err.find('\n'), end.err.size() - 1) << end.err;
  // The music's clock ran at its pace: from the music's start to its stop the show lasted as long as
  // its music (timed from the call log, so a slow start-up on a busy machine does not count).
  EXPECT_GT(end.seconds, show_length());
  const auto at = [&](const std::string& event) {
    const auto call = std::find_if(end.calls.begin(), end.calls.end(),
                                   [&](const logged_call& c) { return c.event == event; });
    EXPECT_NE(call, end.calls.end()) << event;
    return call == end.calls.end() ? std::chrono::steady_clock::time_point{} : call->time;
  };
  const double played = std::chrono::duration<double>(at("music stopped") - at("music started")).count();
  EXPECT_NEAR(played, show_length(), 0.5);
  EXPECT_FALSE(has_event(end.calls, "sound device opened"));
  EXPECT_EQ(first_of(shutdown_calls(end.calls), normal_shutdown),
            (std::vector<std::string>{"terminal restored", "window closed", "music stopped", "module freed",
                                      "data file closed", "sign-off"}));
  EXPECT_EQ(end.terminal_after, end.terminal_before);
  EXPECT_FALSE(end.left_behind);
  fs::remove_all(folder);
}

}  // namespace
