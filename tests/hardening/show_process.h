// show_process.h: the program under test as a user runs it: its own session, standard input on a
// fresh pseudo-terminal (the terminal it takes over), standard output and error collected, and on
// demand the call log preloaded. What it leaves behind is looked at when it ends.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct launch {
  std::string program;
  std::vector<std::string> arguments;
  std::filesystem::path folder;          // the current folder of the program
  std::vector<std::string> environment;  // NAME=value entries added
  std::vector<std::string> unset;        // names taken out of the environment
  bool as_nobody = false;                // when run by root: as user nobody, so file modes count
  bool log_calls = false;                // preload the call log (see call_log.cpp)
};

// Standard input and output elsewhere than the terminal and a collected file.
struct redirection {
  std::string input;                // standard input from this file; empty: the terminal
  bool output_on_terminal = false;  // standard output to the terminal, not collected
  bool output_closed = false;       // standard output to a pipe whose reader has gone
};

// One line of the call log: when (on the steady clock) and what.
struct logged_call {
  std::chrono::steady_clock::time_point time;
  std::string event;
};

struct ending {
  int status = -1;              // exit status, or 128 + signal
  bool timed_out = false;       // killed by the test after its time-out
  std::string out;              // all it wrote to standard output
  std::string err;              // and to standard error
  std::string terminal_before;  // `stty -g` of its terminal before it started
  std::string terminal_after;   // and after it ended
  double seconds = 0;           // from its start to its end
  double ms_after_stop = -1;    // from the latest stop() to its end
  bool left_behind = false;     // processes of its session still ran after it ended (then killed)
  std::vector<logged_call> calls;
};

class show_process {
 public:
  explicit show_process(const launch& how, const redirection& streams = {});
  ~show_process();
  show_process(const show_process&) = delete;
  show_process& operator=(const show_process&) = delete;

  pid_t pid() const { return pid_; }
  // False once it has ended.
  bool running() const { return !ended_.load(); }
  // Sends a signal and notes the time, from which ms_after_stop counts.
  void stop(int signal_number);
  // Notes the time of a stop made another way (the window's close button).
  void note_stop() { stop_time_ = std::chrono::steady_clock::now(); }
  // Whether its terminal neither echoes, nor edits lines, nor makes signals of keys (as while the
  // show has taken the keyboard).
  bool terminal_quiet() const;
  // `stty -g` of its terminal now.
  std::string terminal_settings() const;
  // Gives its terminal the settings it had before the program started, as a shell does while a
  // job is stopped.
  void give_terminal_its_first_settings() const;
  // Waits for its end, killing it after `timeout_seconds`, and collects what it left.
  ending wait(double timeout_seconds);
  // The call log so far.
  std::vector<logged_call> calls() const;
  // Types keys on its terminal.
  void type(const std::string& keys) const;
  // All that its terminal has shown so far (echoed keys included).
  std::string terminal_output() const;
  // Bytes typed on its terminal and not yet read.
  int typed_and_unread() const;

 private:
  std::filesystem::path out_path_, err_path_, log_path_;
  std::string terminal_name_;
  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;
  // A thread waits for the end, so that its time is known however busy the test is meanwhile.
  std::thread reaper_;
  // Another reads what the terminal shows, so that a program writing to it never blocks.
  std::thread reader_;
  mutable std::mutex shown_mutex_;
  std::string shown_;
  int wait_status_ = 0;
  std::atomic<bool> ended_{false};
  std::chrono::steady_clock::time_point start_, end_, stop_time_;
  std::string terminal_before_;
};

// The events of a call log, in order.
std::vector<std::string> events(const std::vector<logged_call>& calls);

// The events of `calls` that are in `wanted`, in order, each kept once (its first time).
std::vector<std::string> first_of(const std::vector<logged_call>& calls,
                                  const std::vector<std::string>& wanted);

// A fresh folder under the temporary folder; open to every user, for runs as nobody.
std::filesystem::path fresh_folder(const std::string& name);

// The whole of a file.
std::string file_text(const std::filesystem::path& path);

// An environment entry for runs whose end is timed: a sanitized program skips LeakSanitizer's scan at
// exit, which takes the sanitizer a few hundred milliseconds, not the program. The leak check's own
// runs look for leaks.
std::string without_leak_scan();
