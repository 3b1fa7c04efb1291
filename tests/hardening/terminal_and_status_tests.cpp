// terminal_and_status_tests.cpp: the keyboard taken on the controlling terminal when standard input
// is redirected (keys neither echoed nor left to the shell, Ctrl+C no key), a stop signal on the
// set-up screen that starts nothing more, and the exit statuses of a user's ways out: a data file
// that cannot be opened, a stop by signal (in a show played over and over too), a closed standard output.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/hardening/show_files.h"
#include "tests/hardening/show_process.h"
#include "tests/hardening/shutdown_order.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> dummy_devices = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};

// Waits up to `seconds` for `ready`; false when it never held.
template <typename Condition>
bool wait_for(double seconds, Condition ready) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Types a command and Ctrl+C during the show: neither echoed nor acted on. Then stops it with SIGTERM.
void expect_keys_taken(show_process& show) {
  show.type("echo typed\n\x03");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(show.running()) << "Ctrl+C ended the show";
  EXPECT_EQ(show.terminal_output().find("typed"), std::string::npos) << "the keys were echoed";
  show.stop(SIGTERM);
}

TEST(terminal, is_taken_when_standard_input_is_redirected) {
  const fs::path folder = show_folder("tty");
  show_process show({ZELTO_PROGRAM, {}, folder, dummy_devices, {}, false, true}, {"/dev/null"});
  ASSERT_TRUE(wait_for(20, [&] { return show.terminal_quiet() || !show.running(); }));
  EXPECT_TRUE(show.running());
  expect_keys_taken(show);
  const ending end = show.wait(20);
  EXPECT_EQ(end.status, 128 + SIGTERM) << end.err;
  EXPECT_EQ(end.out, sign_off);
  EXPECT_EQ(end.terminal_after, end.terminal_before);
  EXPECT_EQ(show.typed_and_unread(), 0) << "the keys were left for the shell";
  EXPECT_EQ(shutdown_events(end.calls), normal_shutdown);
  fs::remove_all(folder);
}

// Whether the process is stopped (by SIGSTOP, say), from its state in /proc.
bool stopped(pid_t pid) {
  const std::string stat = file_text("/proc/" + std::to_string(pid) + "/stat");
  const size_t after_name = stat.rfind(')');
  return after_name != std::string::npos && stat.compare(after_name + 2, 1, "T") == 0;
}

TEST(terminal, is_quiet_again_when_the_show_is_continued_after_a_stop) {
  const fs::path folder = show_folder("continued");
  show_process show({ZELTO_PROGRAM, {"--loop"}, folder, dummy_devices, {}, false, true}, {"/dev/null"});
  ASSERT_TRUE(wait_for(20, [&] { return show.terminal_quiet() || !show.running(); }));
  // The program's own group is orphaned (it leads its session), where SIGTSTP is dropped: SIGSTOP
  // stops it the same way.
  kill(show.pid(), SIGSTOP);
  ASSERT_TRUE(wait_for(10, [&] { return stopped(show.pid()); }));
  show.give_terminal_its_first_settings();
  ASSERT_FALSE(show.terminal_quiet());
  kill(show.pid(), SIGCONT);
  EXPECT_TRUE(wait_for(10, [&] { return show.terminal_quiet(); }));
  expect_keys_taken(show);
  const ending end = show.wait(20);
  EXPECT_EQ(end.status, 128 + SIGTERM) << end.err;
  EXPECT_EQ(end.terminal_after, end.terminal_before);
  fs::remove_all(folder);
}

TEST(terminal, a_stop_signal_on_the_set_up_screen_starts_nothing_more) {
  const fs::path folder = show_folder("setup-stop");
  std::vector<std::string> environment = dummy_devices;
  environment.push_back("TERM=xterm");
  show_process show({ZELTO_PROGRAM, {}, folder, environment, {}, false, true}, {"", true});
  ASSERT_TRUE(wait_for(20, [&] {
    return show.terminal_output().find("Select Sound Card") != std::string::npos;
  })) << show.terminal_output();
  show.stop(SIGTERM);
  const ending end = show.wait(20);
  EXPECT_FALSE(end.timed_out);
  EXPECT_EQ(end.status, 128 + SIGTERM) << end.err;
  EXPECT_EQ(end.err, "");
  EXPECT_NE(show.terminal_output().find(sign_off), std::string::npos);
  EXPECT_EQ(end.terminal_after, end.terminal_before);
  EXPECT_FALSE(end.left_behind);
  // The set-up screen looks for a stop every tenth of a second.
  EXPECT_LE(end.ms_after_stop, 400.0);
  for (const char* started : {"sound device opened", "module loaded", "music started", "window opened"})
    EXPECT_FALSE(has_event(end.calls, started)) << started;
  EXPECT_EQ(first_of(end.calls, {"data file opened", "data file closed", "sign-off"}),
            (std::vector<std::string>{"data file opened", "data file closed", "sign-off"}));
  fs::remove_all(folder);
}

// How many times an event is in the log.
long times(const std::vector<logged_call>& calls, const std::string& event) {
  return std::count_if(calls.begin(), calls.end(), [&](const logged_call& c) { return c.event == event; });
}

TEST(exit_status, a_signal_in_the_second_pass_of_a_loop_ends_the_show_once_in_its_shutdown_order) {
  const fs::path folder = show_folder("loop");
  show_process show({ZELTO_PROGRAM, {"--loop"}, folder, dummy_devices, {}, false, true});
  // The second pass starts the music again; the stop comes half way through its third scene.
  ASSERT_TRUE(wait_for(show_length() + 20, [&] { return times(show.calls(), "music started") == 2; }))
      << (show.running() ? "the show did not start again" : "the show ended");
  std::this_thread::sleep_for(std::chrono::duration<double>(scene_middle(3)));
  ASSERT_TRUE(show.running());
  show.stop(SIGTERM);
  const ending end = show.wait(20);
  EXPECT_FALSE(end.timed_out);
  EXPECT_EQ(end.status, 128 + SIGTERM) << end.err;
  EXPECT_EQ(end.out, sign_off);
  EXPECT_EQ(end.err, "");
  EXPECT_EQ(shutdown_events(end.calls), normal_shutdown);
  EXPECT_LE(end.ms_after_stop, 200.0);
  // One start-up and one shutdown around both passes: the module, the data file and the sign-off once.
  EXPECT_EQ(times(end.calls, "music started"), 2);
  for (const char* once : {"module loaded", "data file opened", "sound device opened", "sign-off"})
    EXPECT_EQ(times(end.calls, once), 1) << once;
  fs::remove_all(folder);
}

TEST(exit_status, a_closed_standard_output_makes_the_sign_off_fail_not_the_program_die) {
  const fs::path folder = show_folder("closed-output");
  fs::remove(folder / "zelto.dat");
  show_process show({ZELTO_PROGRAM, {}, folder, dummy_devices, {}, false, false}, {"", false, true});
  const ending end = show.wait(20);
  EXPECT_EQ(end.status, 1);
  EXPECT_TRUE(end.err.ends_with(": not there.\nCannot open demo datafile.\n")) << end.err;
  fs::remove_all(folder);
}

}  // namespace
