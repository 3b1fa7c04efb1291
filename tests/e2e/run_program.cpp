// run_program.cpp: fork and exec with the output going to files, a deadline and a kill.
#include "tests/e2e/run_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

// Reads the whole file as bytes. A file that cannot be opened gives an empty string.
static std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// mkdtemp replaces the XXXXXX in place and creates the folder with mode 0700. An empty path means
// it failed.
fs::path make_temp_folder(const std::string& name) {
  std::string pattern = (fs::temp_directory_path() / (name + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

program_result run_program(const std::string& program, const fs::path& folder,
                           const std::vector<std::string>& environment, double timeout_seconds,
                           const std::vector<std::string>& arguments) {
  // argv is built before fork, so the child uses only the prepared pointers. The const_cast suits
  // execv's signature, and the strings outlive the exec.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // Output goes to hidden files in the run's own folder. They are read and removed after each run,
  // so later runs and file listings do not see them.
  const fs::path out_path = folder / ".stdout";
  const fs::path err_path = folder / ".stderr";
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    // Statuses 126 (chdir failed) and 127 (exec failed) follow the shell's convention, so the
    // caller can tell them apart from the program's own.
    if (chdir(folder.c_str()) != 0) _exit(126);
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // Bare names are removed from the environment. With putenv, the child's environment points
    // into these strings, which stay alive until execv replaces the process.
    for (const std::string& entry : environment) {
      if (entry.find('=') == std::string::npos) {
        unsetenv(entry.c_str());
      } else {
        putenv(const_cast<char*>(entry.c_str()));
      }
    }
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  program_result result;
  int wait_status = 0;
  // Polls every 5 ms without blocking. Once the deadline passes, the child is sent SIGKILL and
  // then reaped with a blocking wait.
  for (;;) {
    if (waitpid(child, &wait_status, WNOHANG) == child) break;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (elapsed.count() > timeout_seconds) {
      kill(child, SIGKILL);
      waitpid(child, &wait_status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // A normal exit gives its code, and a signal gives 128 + the signal, so a timeout kill shows as
  // 137.
  result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
  result.out = read_file(out_path);
  result.err = read_file(err_path);
  fs::remove(out_path);
  fs::remove(err_path);
  return result;
}
