// A path for a test's scratch file: ctest runs each test in its own process, often side by side,
// so the process id keeps two tests that write a file of the same name apart.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

inline std::string temp_file(const std::string& name) {
  return (std::filesystem::path(testing::TempDir()) / (std::to_string(getpid()) + "_" + name)).string();
}
