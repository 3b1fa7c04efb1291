// show_process.cpp: fork, a new session with the pseudo-terminal as its controlling terminal, exec;
// a thread of the test waits for the end and notes its time.
#include "tests/hardening/show_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using steady = std::chrono::steady_clock;

namespace {

// The user and group that own nothing.
constexpr uid_t nobody = 65534;
constexpr gid_t nogroup = 65534;

// Runs the command through the shell and gathers its standard output in 512-byte pieces; the exit
// status is not looked at, and if popen fails the text is empty.
std::string command_output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
    pclose(pipe);
  }
  return text;
}

// Runs only in the forked child and never returns: it ends in execv, or in _exit with 124 (no
// pipe), 125 (could not become nobody), 126 (no such folder) or 127 (exec failed).
[[noreturn]] void exec_child(const launch& how, const redirection& streams, int slave, const fs::path& out,
                             const fs::path& err, const fs::path& log) {
  // The new session comes first: only a session leader can take the pseudo-terminal as its
  // controlling terminal, and it makes the child's pid its process group id, which the parent's
  // kill(-pid) relies on.
  setsid();
  ioctl(slave, TIOCSCTTY, 0);
  dup2(streams.input.empty() ? slave : open(streams.input.c_str(), O_RDONLY), STDIN_FILENO);
  int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Standard output to the terminal overrides the file, and a closed output overrides both: a pipe
  // whose read end is already closed, so every write to it fails.
  if (streams.output_on_terminal) out_fd = slave;
  if (streams.output_closed) {
    int ends[2];
    if (pipe(ends) != 0) _exit(124);
    close(ends[0]);
    out_fd = ends[1];
  }
  dup2(out_fd, STDOUT_FILENO);
  dup2(err_fd, STDERR_FILENO);
  // Names are unset before the entries are added, so a name in both lists ends up set; putenv
  // keeps the pointer it is given, hence the strdup copy.
  for (const std::string& name : how.unset) unsetenv(name.c_str());
  for (const std::string& entry : how.environment) putenv(strdup(entry.c_str()));
  // The log is made before any switch to nobody, and fchmod sets 0666 because the umask may have
  // stripped bits from open's mode.
  if (how.log_calls) {
    // Made here, writable by the user the program may run as.
    const int log_fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    fchmod(log_fd, 0666);
    close(log_fd);
    setenv("LD_PRELOAD", CALL_LOG_LIBRARY, 1);
    setenv("ZELTO_CALL_LOG", log.c_str(), 1);
    // A sanitized program wants its runtime first among the libraries; the log comes first here.
    const char* asan = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(asan != nullptr ? asan : "") + ":verify_asan_link_order=0").c_str(),
           1);
  }
  if (chdir(how.folder.c_str()) != 0) _exit(126);
  // The group is changed before the user, since after setuid the process may no longer change its
  // group; without root the switch is skipped.
  if (how.as_nobody && getuid() == 0 && (setgid(nogroup) != 0 || setuid(nobody) != 0)) _exit(125);
  std::vector<char*> argv{const_cast<char*>(how.program.c_str())};
  for (const std::string& argument : how.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(how.program.c_str(), argv.data());
  _exit(127);
}

}  // namespace

show_process::show_process(const launch& how, const redirection& streams) {
  // The process id and a clock tick keep the names of two runs in one folder apart.
  const std::string stem =
      ".run-" + std::to_string(getpid()) + "-" + std::to_string(steady::now().time_since_epoch().count());
  out_path_ = how.folder / (stem + ".out");
  err_path_ = how.folder / (stem + ".err");
  log_path_ = how.folder / (stem + ".calls");
  if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) return;
  terminal_name_ = ttyname(slave_);
  terminal_before_ = terminal_settings();
  start_ = steady::now();
  pid_ = fork();
  if (pid_ == 0) {
    close(master_);
    exec_child(how, streams, slave_, out_path_, err_path_, log_path_);
  }
  if (pid_ < 0) {
    ended_ = true;
    return;
  }
  // The reaper notes the end time before it sets ended_, so a reader of ended_ sees end_ already
  // written.
  reaper_ = std::thread([this] {
    waitpid(pid_, &wait_status_, 0);
    end_ = steady::now();
    ended_ = true;
  });
  reader_ = std::thread([this] {
    // Until the program has ended and its terminal has nothing more to give.
    for (;;) {
      pollfd ready{master_, POLLIN, 0};
      const bool more = poll(&ready, 1, 20) > 0 && (ready.revents & POLLIN) != 0;
      // The reader stops only when nothing is ready and the program has ended, so what it wrote
      // just before its end is still read.
      if (!more && ended_.load()) return;
      if (!more) continue;
      char bytes[4096];
      const ssize_t n = read(master_, bytes, sizeof bytes);
      if (n <= 0) return;
      const std::lock_guard<std::mutex> lock(shown_mutex_);
      shown_.append(bytes, static_cast<size_t>(n));
    }
  });
}

// The whole group is killed, then the program itself; the threads are joined before the
// descriptors are closed, so the reader never polls a closed one.
show_process::~show_process() {
  if (running()) {
    kill(-pid_, SIGKILL);
    kill(pid_, SIGKILL);
  }
  if (reaper_.joinable()) reaper_.join();
  if (reader_.joinable()) reader_.join();
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
  for (const fs::path& path : {out_path_, err_path_, log_path_}) fs::remove(path);
}

// Only the program gets the signal, not its group; the time is noted for ms_after_stop.
void show_process::stop(int signal_number) {
  stop_time_ = steady::now();
  kill(pid_, signal_number);
}

bool show_process::terminal_quiet() const {
  termios settings{};
  // Quiet means echo, line editing and signal keys are all switched off.
  return tcgetattr(slave_, &settings) == 0 && (settings.c_lflag & (ECHO | ICANON | ISIG)) == 0;
}

void show_process::type(const std::string& keys) const {
  const ssize_t written = write(master_, keys.data(), keys.size());
  static_cast<void>(written);
}

std::string show_process::terminal_output() const {
  const std::lock_guard<std::mutex> lock(shown_mutex_);
  return shown_;
}

int show_process::typed_and_unread() const {
  int count = 0;
  // FIONREAD on the slave gives the bytes typed but not yet read by the program, or -1 if it
  // fails.
  return ioctl(slave_, FIONREAD, &count) == 0 ? count : -1;
}

std::string show_process::terminal_settings() const { return command_output("stty -g < " + terminal_name_); }

void show_process::give_terminal_its_first_settings() const {
  // stty -g ends its output with a newline, which is cut off before the settings are given back.
  const std::string settings = terminal_before_.substr(0, terminal_before_.find('\n'));
  command_output("stty " + settings + " < " + terminal_name_);
}

std::vector<logged_call> show_process::calls() const {
  std::vector<logged_call> calls;
  std::ifstream in(log_path_);
  int64_t microseconds = 0;
  std::string event;
  // Each log line is a count of microseconds, read as a steady_clock time, then the event to the
  // end of the line; reading stops at the first line that does not fit.
  while (in >> microseconds && std::getline(in >> std::ws, event))
    calls.push_back({steady::time_point(std::chrono::microseconds(microseconds)), event});
  return calls;
}

ending show_process::wait(double timeout_seconds) {
  ending result;
  // The timeout counts from the launch, not from this call, and the program is killed once when it
  // passes.
  const auto deadline = start_ + std::chrono::duration<double>(timeout_seconds);
  while (running()) {
    if (!result.timed_out && steady::now() > deadline) {
      result.timed_out = true;
      kill(-pid_, SIGKILL);
      kill(pid_, SIGKILL);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (reaper_.joinable()) reaper_.join();
  if (reader_.joinable()) reader_.join();
  // Its session is its process group: anything still in it was started by it and outlived it.
  if (pid_ > 0 && kill(-pid_, 0) == 0) {
    result.left_behind = true;
    kill(-pid_, SIGKILL);
  }
  // As a shell reports it: the exit code, or 128 plus the signal, so SIGTERM (15) gives 143.
  result.status = WIFEXITED(wait_status_) ? WEXITSTATUS(wait_status_) : 128 + WTERMSIG(wait_status_);
  result.out = file_text(out_path_);
  result.err = file_text(err_path_);
  result.terminal_before = terminal_before_;
  result.terminal_after = terminal_settings();
  result.seconds = std::chrono::duration<double>(end_ - start_).count();
  if (stop_time_ != steady::time_point{})
    result.ms_after_stop = std::chrono::duration<double, std::milli>(end_ - stop_time_).count();
  result.calls = calls();
  return result;
}

std::vector<std::string> events(const std::vector<logged_call>& calls) {
  std::vector<std::string> names;
  for (const logged_call& call : calls) names.push_back(call.event);
  return names;
}

// Keeps each wanted event once, in the order it first appears in the calls: calls a, b, a, c with
// wanted {c, a} give {a, c}.
std::vector<std::string> first_of(const std::vector<logged_call>& calls,
                                  const std::vector<std::string>& wanted) {
  std::vector<std::string> seen;
  for (const logged_call& call : calls) {
    const bool is_wanted = std::find(wanted.begin(), wanted.end(), call.event) != wanted.end();
    if (is_wanted && std::find(seen.begin(), seen.end(), call.event) == seen.end())
      seen.push_back(call.event);
  }
  return seen;
}

fs::path fresh_folder(const std::string& name) {
  std::string pattern = (fs::temp_directory_path() / ("zelto-" + name + "-XXXXXX")).string();
  // mkdtemp fills in the XXXXXX; on failure the path is empty, and the folder is opened to every
  // user so a run as nobody can write in it.
  if (mkdtemp(pattern.data()) == nullptr) return {};
  fs::permissions(pattern, fs::perms::all);
  return pattern;
}

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string without_leak_scan() {
  const char* options = std::getenv("ASAN_OPTIONS");
  // detect_leaks=0 is appended last, so it overrides an earlier setting in the inherited options.
  return std::string("ASAN_OPTIONS=") + (options != nullptr ? options : "") + ":detect_leaks=0";
}
