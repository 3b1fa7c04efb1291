// read_bytes.h: how many bytes this process has read from files so far (the kernel's count, every
// read call included), for a test or a figure of what a piece of code reads.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

inline int64_t bytes_read_so_far() {
  std::ifstream io("/proc/self/io");
  std::string name;
  int64_t value = 0;
  while (io >> name >> value)
    if (name == "rchar:") return value;
  return -1;
}
