// data_search.cpp: the data folders in the order of the XDG base directories.
#include "programs/command_line/data_search.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <system_error>

namespace zelto {

namespace fs = std::filesystem;

namespace {

// Variables that are unset, empty or relative count as unset.
bool usable(const char* value) { return value != nullptr && value[0] == '/'; }

// A path as the messages show it: the current folder's files by their names alone.
std::string shown(const fs::path& path) { return path.empty() ? "." : path.string(); }

// What is at `path`, with links followed: "a regular file", what else it is ("a folder", "a broken
// link", ...), or nothing when there is nothing of that name.
std::string kind_of_entry(const fs::path& path) {
  std::error_code error;
  if (!fs::exists(fs::symlink_status(path, error))) return {};
  const fs::file_status target = fs::status(path, error);
  if (fs::is_regular_file(target)) return "a regular file";
  if (!fs::exists(target)) return "a broken link";
  if (fs::is_directory(target)) return "a folder";
  if (fs::is_fifo(target)) return "a FIFO";
  if (fs::is_block_file(target) || fs::is_character_file(target)) return "a device";
  if (fs::is_socket(target)) return "a socket";
  return "not a regular file";
}

// The line for a file that was found and then could not be opened: most likely it may not be read.
std::string found_but_unreadable(const std::string& name, const fs::path& folder, const fs::path& path) {
  const std::string found =
      "Found " + name + " in " + (folder.empty() ? std::string("the current folder") : folder.string());
  if (access(path.c_str(), R_OK) != 0) return found + ", but cannot read it: " + std::strerror(errno) + ".";
  return found + ", but could not open it.";
}

}  // namespace

std::vector<fs::path> data_folders(const data_places& places) {
  if (!places.data_option.empty()) return {places.data_option};
  std::vector<fs::path> folders{fs::path()};
  if (usable(places.xdg_data_home)) {
    folders.push_back(fs::path(places.xdg_data_home) / "zelto");
  } else if (usable(places.home)) {
    folders.push_back(fs::path(places.home) / ".local/share/zelto");
  }
  const bool dirs_given = places.xdg_data_dirs != nullptr && places.xdg_data_dirs[0] != '\0';
  std::istringstream dirs(dirs_given ? places.xdg_data_dirs : "/usr/local/share:/usr/share");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (usable(dir.c_str())) folders.push_back(fs::path(dir) / "zelto");
  }
  if (!places.install_share.empty()) folders.push_back(places.install_share);
  // Each folder once: the installation's is often one of the system's.
  std::vector<fs::path> once;
  for (const fs::path& folder : folders) {
    if (std::find(once.begin(), once.end(), folder) == once.end()) once.push_back(folder);
  }
  return once;
}

found_data_file find_data_file(const std::string& name, const std::vector<fs::path>& folders) {
  std::vector<std::string> skipped;
  for (const fs::path& folder : folders) {
    const fs::path path = folder / name;
    const std::string kind = kind_of_entry(path);
    if (kind.empty()) continue;
    if (kind == "a regular file") return {path.string(), found_but_unreadable(name, folder, path)};
    skipped.push_back(shown(path) + ": " + kind);
  }
  std::string where = "Looked for " + name;
  std::error_code error;
  if (folders.size() == 1 && !fs::is_directory(folders.front(), error)) {
    where += " in " + shown(folders.front()) + " only: " +
             (fs::exists(folders.front(), error) ? "that is not a folder" : "that folder does not exist");
  } else {
    where += ", a regular file or a link to one, in ";
    for (size_t index = 0; index < folders.size(); ++index) {
      if (index > 0) where += index + 1 == folders.size() ? " and " : ", ";
      where += folders[index].empty() ? "the current folder (" + shown(fs::current_path(error)) + ")"
                                      : shown(folders[index]);
    }
    where += folders.size() == 1 ? " only: not there" : ": not there";
    for (size_t index = 0; index < skipped.size(); ++index)
      where += (index == 0 ? "; skipped " : ", ") + skipped[index];
  }
  return {(folders.front() / name).string(), where + "."};
}

fs::path install_share_folder() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return program.parent_path().parent_path() / "share/zelto";
}

}  // namespace zelto
