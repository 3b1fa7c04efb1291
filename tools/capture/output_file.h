// output_file.h: where one of the capture's outputs goes. A regular file, new or replaced, is built
// under a temporary name of this run's own in its folder and renamed over its name when complete;
// anything else that exists (a device, a FIFO, standard output named "-") is written in place.
#pragma once

#include <string>

// The name standard output goes by where a file is named.
inline constexpr const char* standard_output_name = "-";

// The path with its symbolic links followed, the last link's target included even when it does
// not exist yet.
std::string followed_path(const std::string& path);

// Whether two names are one file: the same device and inode, or for files not made yet the same
// path once links are followed. "-" is standard output.
bool same_file(const std::string& a, const std::string& b);

// Whether `path` names something inside the folder `folder` (links followed).
bool inside_folder(const std::string& path, const std::string& folder);

// A new folder of this run's own beside `path` ("<path>.partial-XXXXXX"); throws
// std::runtime_error("<doing> <path>: <reason>").
std::string make_temporary_folder(const std::string& path, const std::string& doing);

// Gives a folder this run made the permissions a new one would have had (the umask's).
void give_usual_folder_mode(const std::string& path);

class output_file {
 public:
  // Opens the output for writing; throws std::runtime_error("<doing> <path>: <reason>") when it
  // cannot be written, an existing folder included.
  output_file(const std::string& path, std::string doing);
  ~output_file();
  output_file(const output_file&) = delete;
  output_file& operator=(const output_file&) = delete;

  int fd() const { return fd_; }
  // Hands the descriptor to a stream opened on it, which closes it before commit(). (Not dup():
  // Emscripten's opens the file again by its name, which the temporary file's O_EXCL refuses.)
  void hand_over_fd() { fd_ = -1; }
  bool in_place() const { return temporary_.empty(); }
  // Where the bytes go by name: the temporary file, or the output itself when written in place.
  const std::string& writing_path() const { return in_place() ? path_ : temporary_; }

  // Closes the output and gives the complete file its name; throws std::runtime_error.
  void commit();

  // Closes the output and removes the temporary file, if this run made one.
  void abandon() noexcept;

 private:
  std::string doing_;
  std::string path_;       // the output, links followed
  std::string temporary_;  // empty when written in place
  int fd_ = -1;
};
