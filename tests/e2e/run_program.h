// run_program.h: runs a program in a folder with a given environment and collects what it printed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct program_result {
  int status = -1;  // exit status, or 128 + signal
  std::string out;  // everything written to standard output
  std::string err;  // everything written to standard error
  double seconds = 0;
};

// Runs `program` with `arguments` in `folder`, with standard input from /dev/null and `environment`
// added (NAME=value entries; NAME alone removes it). Gives up and kills it after timeout_seconds.
program_result run_program(const std::string& program, const std::filesystem::path& folder,
                           const std::vector<std::string>& environment, double timeout_seconds,
                           const std::vector<std::string>& arguments = {});

// A fresh empty folder under the system's temporary folder.
std::filesystem::path make_temp_folder(const std::string& name);
