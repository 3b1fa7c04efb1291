// run_capture_program.cpp: fork, limits, exec, an optional interrupt, and the output from files.
#include "tests/capture/run_capture_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A file that was never created, such as the .stderr file with one_output set, reads as an empty
// string.
std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// These helpers each start from default options and set one field, leaving the others at their
// defaults.
capture_run_options limited_to(long bytes) {
  capture_run_options options;
  options.file_size_limit = bytes;
  return options;
}

capture_run_options with_environment(const std::string& entry) {
  capture_run_options options;
  options.environment = {entry};
  return options;
}

capture_run_options interrupted_after(double seconds) {
  capture_run_options options;
  options.interrupt_after_seconds = seconds;
  return options;
}

capture_result run_capture_program(const fs::path& folder, const std::vector<std::string>& arguments,
                                   const capture_run_options& options) {
  // The output files sit beside the folder, not inside it, so files_in(folder) never lists them.
  const fs::path out_path = folder.parent_path() / (folder.filename().string() + ".stdout");
  const fs::path err_path = folder.parent_path() / (folder.filename().string() + ".stderr");
  std::vector<std::string> words{ZELTO_CAPTURE};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into the strings of `words`, so `words` must outlive the execv call.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    // Each open() takes a new descriptor of 3 or more; dup2 copies it onto 0, 1 or 2, and the loop
    // below closes the originals.
    dup2(open("/dev/null", O_RDONLY), 0);
    dup2(open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
    if (options.one_output) {
      // With one_output, stderr shares stdout's file, so the order of writes between the two
      // streams is kept.
      dup2(1, 2);
    } else {
      dup2(open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
    }
    // Closing descriptor 1 after the redirections lets the program start with stdout closed, while
    // a shared stderr still reaches the file.
    if (options.output_closed) close(1);
    for (int fd = 3; fd < 64; ++fd) close(fd);
    // putenv keeps the pointer, and `options` stays alive in the child until execv.
    for (const std::string& entry : options.environment) putenv(const_cast<char*>(entry.c_str()));
    // A negative limit leaves the file size unlimited.
    if (options.file_size_limit >= 0) {
      const rlimit limit{static_cast<rlim_t>(options.file_size_limit),
                         static_cast<rlim_t>(options.file_size_limit)};
      setrlimit(RLIMIT_FSIZE, &limit);
      signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG, as one fails on a full disk
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  bool interrupted = false;
  int wait_status = 0;
  for (;;) {
    // Waiting with WNOHANG and 5 ms sleeps lets the loop check the interrupt conditions while the
    // child runs.
    if (waitpid(child, &wait_status, WNOHANG) == child) break;
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const bool due =
        (options.interrupt_after_seconds >= 0 && elapsed > options.interrupt_after_seconds) ||
        (!options.interrupt_when_made.empty() && fs::exists(folder / options.interrupt_when_made));
    // The flag makes sure the interrupt signal is sent only once.
    if (!interrupted && due) {
      kill(child, options.interrupt_signal);
      interrupted = true;
    }
    // After 100 seconds the child is sent SIGKILL again on each pass until the wait sees it end.
    if (elapsed > 100) kill(child, SIGKILL);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  capture_result result;
  // A child ended by a signal reports 128 plus the signal number, so SIGINT (2) gives 130.
  result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
  result.out = read_all(out_path);
  result.err = read_all(err_path);
  // Only the output files are removed; the folder stays for the test to inspect.
  fs::remove(out_path);
  fs::remove(err_path);
  return result;
}

fs::path show_folder(const std::string& name, const std::string& data, const std::string& module) {
  std::string pattern = (fs::temp_directory_path() / ("zelto-capture-" + name + "-XXXXXX")).string();
  const fs::path folder = mkdtemp(pattern.data());
  // An empty name skips that copy, so a show can be given without data or without music.
  if (!data.empty()) fs::copy_file(data, folder / "zelto.dat");
  if (!module.empty()) fs::copy_file(module, folder / "zeltomod.s3m");
  return folder;
}

std::vector<std::string> files_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename());
  // Sorting makes the listing independent of directory order, so tests can compare it with a fixed
  // list.
  std::sort(names.begin(), names.end());
  return names;
}
