// module_file.cpp: the file opened with O_NONBLOCK, so that a FIFO or a device neither blocks nor is
// read; its parts found with positioned reads, then its start read in one go.
#include "platform/xmp/module_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/xmp/s3m_extent.h"

namespace zelto::xmp {

namespace {

// Sample data cut off by the file's end is made up as silence up to this much; beyond it (no
// real module comes near) the player's own filling with zeros is left to act.
constexpr int64_t longest_padding = 16 << 20;
// An S3M header's size, where it holds its magic, and the magic.
constexpr size_t header_size = 0x60;
constexpr size_t magic_at = 0x2C;
constexpr char s3m_magic[] = "SCRM";

// Closes the file on every way out.
struct open_file {
  int fd;
  ~open_file() {
    if (fd >= 0) close(fd);
  }
};

// Up to `count` bytes from `offset`; fewer where the file ends (or cannot be read further).
std::vector<uint8_t> read_at(int fd, int64_t offset, size_t count) {
  std::vector<uint8_t> bytes(count);
  size_t got = 0;
  while (got < count) {
    const ssize_t n = pread(fd, bytes.data() + got, count - got, static_cast<off_t>(offset) + got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

// The S3M magic where the header holds it: the file is an S3M module, perhaps cut in its header.
bool has_s3m_magic(int fd) {
  const std::vector<uint8_t> header = read_at(fd, 0, header_size);
  return header.size() >= magic_at + 4 && std::memcmp(header.data() + magic_at, s3m_magic, 4) == 0;
}

// Silence in place of the sample data past the end of the bytes read, as other players play it.
void pad_samples(std::vector<uint8_t>& bytes, const s3m_layout& layout) {
  const int64_t held = static_cast<int64_t>(bytes.size());
  if (layout.needed <= held || layout.needed - held > longest_padding) return;
  bytes.resize(static_cast<size_t>(layout.needed), 0);
  for (const sample_span& sample : layout.samples) {
    for (int64_t i = std::max(held, sample.at); i < sample.at + sample.bytes; ++i)
      bytes[static_cast<size_t>(i)] = sample.silence[(i - sample.at) % 2];
  }
}

}  // namespace

module_file read_module_file(const char* file_name) {
  module_file file;
  const open_file opened{open(file_name, O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  struct stat info {};
  if (opened.fd < 0 || fstat(opened.fd, &info) != 0) {
    file.error = std::strerror(errno);
    return file;
  }
  if (S_ISDIR(info.st_mode)) file.error = std::strerror(EISDIR);
  if (!S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode)) file.error = "Not a regular file";
  if (!file.error.empty()) return file;
  file.size = info.st_size;
  file.s3m = has_s3m_magic(opened.fd);
  if (!file.s3m) return file;
  const std::optional<s3m_layout> layout =
      s3m_walk([&](int64_t offset, size_t count) { return read_at(opened.fd, offset, count); }, file.size);
  if (!layout) return file;
  file.needed = layout->needed;
  const int64_t wanted = std::min(file.size, std::max(layout->needed, smallest_module));
  file.bytes = read_at(opened.fd, 0, static_cast<size_t>(wanted));
  // A file cut in its patterns or instruments is left short, for the player to refuse.
  if (file.size >= layout->structure_end) pad_samples(file.bytes, *layout);
  return file;
}

}  // namespace zelto::xmp
