// data_search.cpp: the data folders in the order of the XDG base directories.
#include "programs/command_line/data_search.h"

#include <sstream>
#include <system_error>

namespace zelto {

namespace fs = std::filesystem;

namespace {

// Variables that are unset, empty or relative count as unset.
bool usable(const char* value) { return value != nullptr && value[0] == '/'; }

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
  return folders;
}

std::string find_data_file(const std::string& name, const std::vector<fs::path>& folders) {
  for (const fs::path& folder : folders) {
    std::error_code error;
    if (fs::exists(folder / name, error)) return (folder / name).string();
  }
  return (folders.front() / name).string();
}

fs::path install_share_folder() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return program.parent_path().parent_path() / "share/zelto";
}

}  // namespace zelto
