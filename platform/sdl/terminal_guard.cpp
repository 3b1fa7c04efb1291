// terminal_guard.cpp: saved terminal settings, restored by an exit handler and by crash
// signal handlers that then let the signal take its usual course. Signal handlers only
// use async-signal-safe calls. The terminal is the controlling one (/dev/tty), where the user
// types, whatever standard input is.
#include "platform/sdl/terminal_guard.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

// Whether guard_terminal has looked for the terminal since the platform was opened.
bool guarded = false;
// Whether the exit and signal handlers are in place: once a process.
bool handlers_installed = false;
// The controlling terminal, when the program has one and is in its foreground; else -1.
int terminal_fd = -1;
// The settings found at start.
termios saved_settings;
// The quiet settings, and whether they are to be in force (put back when the program is continued
// after a stop: the shell gives the terminal its own settings while a job is stopped).
termios quiet_settings;
std::atomic<bool> quiet{false};
// The first stop signal, set by its handler; 0 before any.
std::atomic<int> stop_signal{0};
// What a crash writes to the terminal first, if anything.
std::atomic<const char*> crash_screen_reset{nullptr};

// Signals that end the program abnormally; the terminal is restored before they take effect.
constexpr int crash_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};
// Signals with which the user asks the show to end.
constexpr int stop_signals[] = {SIGTERM, SIGHUP, SIGINT};

void put_back_settings() {
  if (terminal_fd >= 0) tcsetattr(terminal_fd, TCSANOW, &saved_settings);
}

// The controlling terminal with its settings saved, or -1. A program started in the background
// leaves it alone: the keys typed there are the shell's, and changing it would stop the program.
int open_terminal() {
  const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (tcgetpgrp(fd) == getpgrp() && tcgetattr(fd, &saved_settings) == 0) return fd;
  close(fd);
  return -1;
}

void on_crash(int signal_number) {
  if (const char* bytes = crash_screen_reset.load()) {
    const ssize_t ignored = write(STDOUT_FILENO, bytes, std::strlen(bytes));
    static_cast<void>(ignored);
  }
  put_back_settings();
  // The handler was reset to the default on entry: this ends the program as the signal would.
  raise(signal_number);
}

void on_stop(int signal_number) {
  int none = 0;
  stop_signal.compare_exchange_strong(none, signal_number);
}

void on_continue(int) {
  const int saved_errno = errno;
  // Continued in the background (bg), the terminal is the shell's: changing it would stop us again.
  if (quiet.load() && terminal_fd >= 0 && tcgetpgrp(terminal_fd) == getpgrp())
    tcsetattr(terminal_fd, TCSANOW, &quiet_settings);
  errno = saved_errno;
}

void install(int signal_number, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal_number, &action, nullptr);
}

}  // namespace

void guard_terminal() {
  if (guarded) return;
  guarded = true;
  terminal_fd = open_terminal();
  install_signal_handlers();
}

void install_signal_handlers() {
  if (handlers_installed) return;
  handlers_installed = true;
  std::atexit(put_back_settings);
  for (int signal_number : crash_signals) install(signal_number, on_crash, SA_RESETHAND | SA_NODEFER);
  // With SA_RESTART: a display library's connect() or read() that fails with EINTR takes the display
  // for absent (SDL then falls back to drawing nowhere). Waits for a key or a row time out by
  // themselves and look at the request.
  for (int signal_number : stop_signals) install(signal_number, on_stop, SA_RESTART);
  install(SIGCONT, on_continue, SA_RESTART);
}

void forget_terminal(bool forget_stop) {
  quiet = false;
  if (terminal_fd >= 0) close(terminal_fd);
  terminal_fd = -1;
  guarded = false;
  if (forget_stop) stop_signal.store(0);
}

int stop_signal_received() { return stop_signal.load(); }

void make_terminal_quiet() {
  guard_terminal();
  if (terminal_fd < 0) return;
  quiet_settings = saved_settings;
  quiet_settings.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL | ICANON | ISIG | IEXTEN));
  quiet_settings.c_iflag &= static_cast<tcflag_t>(~(IXON | IXOFF));
  quiet_settings.c_cc[VMIN] = 0;
  quiet_settings.c_cc[VTIME] = 0;
  quiet = true;
  tcsetattr(terminal_fd, TCSANOW, &quiet_settings);
}

void restore_terminal() {
  if (terminal_fd < 0) return;
  quiet = false;
  tcflush(terminal_fd, TCIFLUSH);
  put_back_settings();
}

void set_crash_screen_reset(const char* bytes) { crash_screen_reset.store(bytes); }
