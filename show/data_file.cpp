// data_file.cpp: the buffered stream of the data file.
#include "show/data_file.h"

#include <sys/stat.h>

std::FILE* data_file = nullptr;

bool open_data_file(const char* file_name) {
  data_file = std::fopen(file_name, "rb");
  if (data_file == nullptr) return false;
  // A directory opens like a file here but reads nothing: treat it as missing.
  struct stat info {};
  if (fstat(fileno(data_file), &info) != 0 || !S_ISREG(info.st_mode)) {
    close_data_file();
    return false;
  }
  return true;
}

void close_data_file() {
  if (data_file != nullptr) std::fclose(data_file);
  data_file = nullptr;
}

uint8_t read_data_byte() { return static_cast<uint8_t>(std::fgetc(data_file)); }
