// main.cpp: the program `zelto-capture`: the show recorded to a video file (see --help).
#include <cstdio>
#include <string>
#include <vector>

#include "tools/capture/capture_options.h"
#include "tools/capture/capture_run.h"

int main(int argc, char** argv) {
  const parsed_command_line command = parse_command_line(std::vector<std::string>(argv, argv + argc));
  if (!command.options) {
    std::fputs(command.message.c_str(), command.status == 0 ? stdout : stderr);
    if (command.status != 0) std::fputc('\n', stderr);
    return command.status;
  }
  return run_capture(*command.options);
}
