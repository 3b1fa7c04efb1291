// data_file.cpp: the buffered stream of the data file.
#include "show/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelto {

std::FILE* data_file = nullptr;

bool open_data_file(const char* file_name) {
  // Without blocking: a FIFO would wait in open for a writer that never comes.
  const int fd = open(file_name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  // A directory, FIFO or device opens like a file here but is none: treat it as missing.
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return false;
  }
  data_file = fdopen(fd, "rb");
  if (data_file == nullptr) close(fd);
  return data_file != nullptr;
}

void close_data_file() {
  if (data_file != nullptr) std::fclose(data_file);
  data_file = nullptr;
}

void rewind_data_file() { std::rewind(data_file); }

uint8_t read_data_byte() { return static_cast<uint8_t>(std::fgetc(data_file)); }

}  // namespace zelto
