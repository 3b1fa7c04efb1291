// command_line_reading.h: the programs' command lines read with CLI11, each mistake told in one
// line in the same words (then a hint to ask for --help), and their shared value checks.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zelto {

struct command_line_outcome {
  bool run = true;      // false: print `message` and end with `status`
  std::string message;  // help or version (standard output, status 0); a mistake (standard error, 2)
  int status = 0;
};

// Gives a new `app` the programs' conventions, before its options are added: -h,--help and
// -V,--version, the last of a repeated option counts, unknown words left for read_command_line.
void follow_conventions(CLI::App& app, const char* version);

// A mistake told in the programs' words: "<program>: <what>", then the hint to ask for --help.
std::string mistake_text(const std::string& program, const std::string& what);

// Reads `words` (the program's name first) with `app`; `help` is the text --help prints.
command_line_outcome read_command_line(CLI::App& app, const std::vector<std::string>& words,
                                       const std::string& help);

// The whole text is a number from low to high.
CLI::Validator whole_number_from(int64_t low, int64_t high);

// The text passes `good`; otherwise the option "wants `wanted`".
CLI::Validator wanting(std::function<bool(const std::string&)> good, std::string wanted);

// "WxH" within the given sizes, both even when `even`: the two numbers, or nothing.
struct size_pair {
  int width;
  int height;
};
std::optional<size_pair> parse_size(const std::string& text, int smallest_width, int smallest_height,
                                    int largest_width, int largest_height, bool even);

}  // namespace zelto
