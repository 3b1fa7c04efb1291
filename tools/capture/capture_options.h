// capture_options.h: what the capture program is asked to do, from its command line.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

// A closed range of numbers; `last` is the largest int64_t when open-ended.
struct number_range {
  int64_t first = 0;
  int64_t last = std::numeric_limits<int64_t>::max();
  bool contains(int64_t n) const { return n >= first && n <= last; }
};

// The mixing rates --rate takes; the top one is the player's own limit.
constexpr int lowest_rate = 8000;
constexpr int highest_rate = 49170;

enum class output_kind { mp4, png, none };

struct capture_options {
  std::string data_file = "zelto.dat";
  std::string module_file = "zeltomod.s3m";
  // Where the data file was looked for, said when it cannot be opened; empty when it was named.
  std::string data_file_search;
  output_kind output = output_kind::mp4;
  std::string output_path = "zelto.mp4";  // the MP4 file, or the PNG folder
  std::string log_path;                   // empty: no frame log
  int fps = 35;
  int width = 1440;
  int height = 1080;
  int rate = 44100;
  number_range frames;
  number_range positions;
  number_range scenes;  // scene 0 is the black picture before the first scene
};

// The result of reading the command line: options to run with, or text to print and a status.
struct parsed_command_line {
  std::optional<capture_options> options;
  std::string message;  // the help text (to standard output) or an error (to standard error)
  int status = 0;
};

parsed_command_line parse_command_line(const std::vector<std::string>& arguments);

// What is wrong when an output is an input or another output, or lies in the PNG folder; empty
// when nothing is. Asked once the input files are found, before anything is written.
std::string clashing_files(const capture_options& options);

// The words that tell a mistake on the command line, as parse_command_line does.
std::string command_line_mistake(const std::string& what);

std::string help_text();
