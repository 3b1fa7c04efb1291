// run_capture_program.h: runs zelto-capture in a folder, as a user would, and collects its output.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct capture_result {
  int status = -1;  // exit status, or 128 + signal
  std::string out;
  std::string err;
};

struct capture_run_options {
  std::vector<std::string> environment;  // NAME=value entries added to the program's environment
  long file_size_limit = -1;             // bytes any file may grow to (a stand-in for a full disk)
  double interrupt_after_seconds = -1;   // send the signal this long after the start
  std::string interrupt_when_made;       // send the signal once this file exists in the folder
  int interrupt_signal = 2;              // SIGINT
  bool one_output = false;               // standard error goes where standard output goes
  bool output_closed = false;            // standard output closed
};

// Options for the usual cases: files limited to `bytes`; a variable set; a SIGINT after `seconds`.
capture_run_options limited_to(long bytes);
capture_run_options with_environment(const std::string& entry);
capture_run_options interrupted_after(double seconds);

// Runs the program with `arguments` in `folder`, standard input from /dev/null.
capture_result run_capture_program(const std::filesystem::path& folder,
                                   const std::vector<std::string>& arguments,
                                   const capture_run_options& options = {});

// A fresh folder holding the show's files: `data` as zelto.dat and `module` as zeltomod.s3m.
std::filesystem::path show_folder(const std::string& name, const std::string& data,
                                  const std::string& module);

// The files in a folder, by name, sorted.
std::vector<std::string> files_in(const std::filesystem::path& folder);
