// output_file.cpp: outputs that never destroy what they do not own: a device or a FIFO is written,
// never renamed over; a link is followed, never replaced; a temporary name is made by this run,
// so that only what this run made is ever removed.
#include "tools/capture/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <utility>

#include "tools/capture/file_error.h"

namespace fs = std::filesystem;

namespace {

// Links followed before giving up, as the system does (ELOOP).
constexpr int most_links = 40;

std::string temporary_pattern(const std::string& path) { return path + ".partial-XXXXXX"; }

mode_t current_umask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// The file a name stands for: its device and inode when it exists, else its path once links are
// followed and made absolute.
struct file_identity {
  std::optional<std::pair<dev_t, ino_t>> inode;
  std::string path;
  bool operator==(const file_identity&) const = default;
};

file_identity identity(const std::string& name) {
  struct stat info {};
  const bool found =
      name == standard_output_name ? fstat(STDOUT_FILENO, &info) == 0 : stat(name.c_str(), &info) == 0;
  if (found) return {std::pair{info.st_dev, info.st_ino}, {}};
  std::error_code error;
  const fs::path absolute = fs::weakly_canonical(fs::absolute(followed_path(name), error), error);
  return {std::nullopt, absolute.lexically_normal().string()};
}

}  // namespace

std::string followed_path(const std::string& path) {
  fs::path followed = path;
  std::error_code error;
  for (int links = 0; links < most_links && fs::is_symlink(followed, error); ++links) {
    const fs::path target = fs::read_symlink(followed, error);
    if (error) break;
    followed = target.is_absolute() ? target : followed.parent_path() / target;
  }
  return followed.string();
}

bool same_file(const std::string& a, const std::string& b) { return identity(a) == identity(b); }

bool inside_folder(const std::string& path, const std::string& folder) {
  if (path == standard_output_name) return false;
  const fs::path parent = fs::path(followed_path(path)).parent_path();
  return same_file(parent.empty() ? "." : parent.string(), folder);
}

std::string make_temporary_folder(const std::string& path, const std::string& doing) {
  std::string name = temporary_pattern(path);
  if (mkdtemp(name.data()) == nullptr) throw_file_error(doing, path);
  return name;
}

void give_usual_folder_mode(const std::string& path) { chmod(path.c_str(), 0777 & ~current_umask()); }

output_file::output_file(const std::string& path, std::string doing) : doing_(std::move(doing)) {
  if (path == standard_output_name) {
    path_ = path;
    fd_ = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (fd_ < 0) throw_file_error(doing_, "standard output");
    return;
  }
  path_ = followed_path(path);
  struct stat info {};
  const bool exists = stat(path_.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) {
    errno = EISDIR;
    throw_file_error(doing_, path);
  }
  if (exists && !S_ISREG(info.st_mode)) {
    fd_ = open(path_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) throw_file_error(doing_, path);
    return;
  }
  std::string temporary = temporary_pattern(path_);
  fd_ = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd_ < 0) throw_file_error(doing_, path);
  temporary_ = temporary;
  // A replaced file keeps its permissions; a new one has the usual ones, not mkstemp's private ones.
  fchmod(fd_, exists ? info.st_mode & 07777 : 0666 & ~current_umask());
}

output_file::~output_file() { abandon(); }

void output_file::commit() {
  const int fd = std::exchange(fd_, -1);
  if (fd >= 0 && close(fd) != 0) throw_file_error(doing_, path_);
  if (in_place()) return;
  if (std::rename(temporary_.c_str(), path_.c_str()) != 0)
    throw_file_error("Cannot rename " + temporary_ + " to", path_);
  temporary_.clear();
}

void output_file::abandon() noexcept {
  if (fd_ >= 0) close(std::exchange(fd_, -1));
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}
