// music_files.cpp: paths, scratch folders, the shared rendering and command runs for the music tests.
#include "tests/music/music_files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

std::string song_path() { return std::string(ZELTO_DATA_DIR) + "/zeltomod.s3m"; }

std::string fast_song_path() { return std::string(ZELTO_DATA_DIR) + "/zeltomod-fast.s3m"; }

namespace {

const fs::path& scratch_root() {
  // The folder name carries the process ID, so test programs running side by side never share a
  // tree. The static builds the path once, on the first call.
  static const fs::path root = fs::temp_directory_path() / ("zelto-music-tests-" + std::to_string(getpid()));
  return root;
}

}  // namespace

fs::path scratch_folder(const std::string& name) {
  // The exit handler is registered once, on the first call only, and removes the whole root. The
  // error_code overload keeps a failed removal at exit from throwing.
  static const bool cleaned_at_exit = std::atexit([] {
                                        std::error_code ignored;
                                        fs::remove_all(scratch_root(), ignored);
                                      }) == 0;
  (void)cleaned_at_exit;
  const fs::path folder = scratch_root() / name;
  // Clearing before creating gives an empty folder even when a name is reused within one run, as
  // run_command does with "command" on every call.
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

const module_rendering& song_rendering() {
  // A failed render is reported as a non-fatal failure in whichever test first asks. Whatever
  // `rendered` then holds is cached anyway, so later calls do not retry.
  static const module_rendering sound = [] {
    module_rendering rendered;
    const std::string error = render_module(song_path(), test_sample_rate, rendered);
    if (!error.empty()) ADD_FAILURE() << error;
    return rendered;
  }();
  return sound;
}

std::string value_after(const std::string& text, const std::string& label) {
  size_t i = text.find(label);
  // Only the first occurrence of the label counts, so a label that also appears earlier in the
  // text is read from there.
  if (i == std::string::npos) return "";
  i += label.size();
  while (i < text.size() && (text[i] == '.' || text[i] == ':' || text[i] == ' ')) ++i;
  size_t end = i;
  while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
  return text.substr(i, end - i);
}

bool mentions(const std::string& text, const std::string& word) {
  const auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  // The search compares characters with the case-insensitive predicate. An empty word matches any
  // non-empty text, but not empty text.
  return std::search(text.begin(), text.end(), word.begin(), word.end(), same) != text.end();
}

command_output run_command(const std::string& command_line) {
  const fs::path err_file = scratch_folder("command") / "stderr.txt";
  // popen captures only standard output, so standard error goes to a file. The shell interprets
  // the line, so any quoting is up to the caller.
  FILE* pipe = popen((command_line + " 2>" + err_file.string()).c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + command_line);
  command_output result{};
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, n);
  const int status = pclose(pipe);
  // A command ended by a signal rather than an exit reports status -1.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ostringstream err;
  // The error file is read only after pclose, so it holds everything the command wrote.
  err << std::ifstream(err_file).rdbuf();
  result.err = err.str();
  return result;
}
