// data_search.h: where the program finds zelto.dat and zeltomod.s3m: the folder it is given,
// else the current folder, the user's data folder, the system's data folders and the install's.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zelto {

// What the search depends on, as the program finds it (environment variables may be null).
struct data_places {
  std::string data_option;    // --data; when given, the only folder
  const char* xdg_data_home;  // else ~/.local/share
  const char* xdg_data_dirs;  // else /usr/local/share:/usr/share
  const char* home;
  std::filesystem::path install_share;  // the installation's share/zelto, empty when unknown
};

// The folders to look in, in order; the current folder is the empty path.
std::vector<std::filesystem::path> data_folders(const data_places& places);

// What the search for one file found.
struct found_data_file {
  // The file to open: `name` in the first folder where it is a regular file or a link to one (anything
  // else of that name is skipped), or in the first folder when none holds it, so that a missing file
  // is reported as it would be there.
  std::string path;
  // One line, without its end, for when the file cannot be opened: the folders searched and what
  // was skipped, the folder given alone and that it does not exist, or the file found and why it
  // cannot be read.
  std::string where_looked;
};

found_data_file find_data_file(const std::string& name, const std::vector<std::filesystem::path>& folders);

// The installation's share/zelto, beside the folder that holds the running program.
std::filesystem::path install_share_folder();

}  // namespace zelto
