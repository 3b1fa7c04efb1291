// file_error.h: the one form of the capture's file errors: what could not be done, to which
// file, and the system's reason (a full disk shows as "No space left on device").
#pragma once

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

// Throws std::runtime_error("<doing> <path>: <reason from errno>").
[[noreturn]] inline void throw_file_error(const std::string& doing, const std::string& path) {
  throw std::runtime_error(doing + " " + path + ": " + std::strerror(errno));
}
