// terminal_tests.cpp: the terminal the show was started from, in a pseudo-terminal: keys
// neither echo nor signal while the keyboard is taken, typed keys are dropped at the end, and
// the settings come back on every way out, a crash included; all the same when standard input
// is not the terminal. Stop signals become a stop request that names the signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>

#include "platform/platform.h"
#include "platform/sdl/sdl_platform.h"

namespace {

constexpr tcflag_t quiet_flags = ECHO | ICANON | ISIG;

tcflag_t local_flags(int fd) {
  termios settings{};
  tcgetattr(fd, &settings);
  return settings.c_lflag;
}

struct terminal_run {
  int status;       // the child's wait status
  tcflag_t before;  // the terminal's local flags before the child started
  tcflag_t after;   // and once it has ended
};

// Runs `child` in a process whose controlling terminal is a fresh pseudo-terminal, given to it
// as its standard input too unless `input` names another file, and which opens the platform as a
// program does (finding that terminal, whatever this process found before); `parent` runs meanwhile with the
// terminal's two ends.
terminal_run run_on_terminal(const std::function<int(int terminal)>& child,
                             const std::function<void(int master, int slave)>& parent,
                             const char* input = nullptr) {
  int master = -1;
  int slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) ADD_FAILURE() << "no pseudo-terminal";
  terminal_run run{0, local_flags(slave), 0};
  const pid_t pid = fork();
  if (pid == 0) {
    const rlimit no_core_file{0, 0};
    setrlimit(RLIMIT_CORE, &no_core_file);
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    dup2(input == nullptr ? slave : open(input, O_RDONLY), STDIN_FILENO);
    zelto::sdl::open_platform({});
    _exit(child(slave));
  }
  parent(master, slave);
  waitpid(pid, &run.status, 0);
  run.after = local_flags(slave);
  close(master);
  close(slave);
  return run;
}

// Waits (up to 5 s) until the terminal's flags say the child has taken the keyboard.
bool wait_until_quiet(int slave) {
  for (int tries = 0; tries < 500; ++tries) {
    if ((local_flags(slave) & quiet_flags) == 0) return true;
    usleep(10'000);
  }
  return false;
}

TEST(terminal, is_quiet_while_taken_then_restored_with_typed_keys_dropped) {
  for (const char* input : {static_cast<const char*>(nullptr), "/dev/null"}) {
    SCOPED_TRACE(input == nullptr ? "standard input is the terminal" : input);
    const terminal_run run = run_on_terminal(
        [](int terminal) {
          platform_take_keyboard();
          usleep(300'000);  // the parent types meanwhile
          platform_release_keyboard();
          // Nothing typed during the show is left to read (looked at without line editing,
          // then the settings go back to what the release left).
          termios released{};
          tcgetattr(terminal, &released);
          termios peek = released;
          peek.c_lflag &= ~static_cast<tcflag_t>(ICANON);
          peek.c_cc[VMIN] = 0;
          peek.c_cc[VTIME] = 0;
          tcsetattr(terminal, TCSANOW, &peek);
          char typed[16];
          const ssize_t left = read(terminal, typed, sizeof typed);
          tcsetattr(terminal, TCSANOW, &released);
          return left == 0 ? 0 : 3;
        },
        [](int master, int slave) {
          ASSERT_TRUE(wait_until_quiet(slave));
          EXPECT_EQ(write(master, "abc\x03", 4), 4);
          // Nothing comes back: the keys are not echoed.
          usleep(100'000);
          char echoed[16];
          const int flags = fcntl(master, F_GETFL);
          fcntl(master, F_SETFL, flags | O_NONBLOCK);
          EXPECT_LT(read(master, echoed, sizeof echoed), 0);
          fcntl(master, F_SETFL, flags);
        },
        input);
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    EXPECT_EQ(run.before & quiet_flags, quiet_flags);
    EXPECT_EQ(run.after, run.before);
  }
}

struct way_out {
  const char* name;
  int (*end)();  // ends the process with the keyboard taken
  int expected_signal;
};

TEST(terminal, comes_back_on_every_way_out) {
  const way_out ways[] = {
      {"exit", []() -> int { std::exit(0); }, 0},
      {"crash", [] { return raise(SIGSEGV); }, SIGSEGV},
      {"abort", []() -> int { std::abort(); }, SIGABRT},
  };
  for (const way_out& way : ways) {
    SCOPED_TRACE(way.name);
    const terminal_run run = run_on_terminal(
        [&](int) {
          platform_take_keyboard();
          usleep(100'000);
          return way.end();
        },
        [](int, int slave) { EXPECT_TRUE(wait_until_quiet(slave)); });
    EXPECT_EQ(run.after, run.before);
    if (way.expected_signal != 0) {
      EXPECT_TRUE(WIFSIGNALED(run.status));
      EXPECT_EQ(WTERMSIG(run.status), way.expected_signal);
    }
  }
}

TEST(terminal, stop_signals_ask_the_show_to_stop) {
  for (int signal_number : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signal_number);
    const terminal_run run = run_on_terminal(
        [signal_number](int) {
          platform_take_keyboard();
          if (platform_stop_requested()) return 1;
          raise(signal_number);
          const bool stopped = platform_stop_requested() && platform_stop_requested() &&
                               platform_stop_signal() == signal_number;
          platform_release_keyboard();
          return stopped ? 0 : 2;
        },
        [](int, int) {});
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
  }
}

}  // namespace
