// main.cpp: the program `zelto-capture`: the show recorded to a video file (see --help).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "programs/command_line/data_search.h"
#include "programs/command_line/standard_streams.h"
#include "tools/capture/capture_options.h"
#include "tools/capture/capture_run.h"

using zelto::data_folders;
using zelto::find_data_file;
using zelto::found_data_file;
using zelto::install_share_folder;
using zelto::open_closed_standard_streams;

int main(int argc, char** argv) {
  // Done first, before anything is written to the standard streams.
  open_closed_standard_streams();
  const parsed_command_line command = parse_command_line(std::vector<std::string>(argv, argv + argc));
  // No options means help, version or a mistake. Status 0 prints to standard output. Mistakes lack
  // a final newline, so one is added on standard error.
  if (!command.options) {
    std::fputs(command.message.c_str(), command.status == 0 ? stdout : stderr);
    if (command.status != 0) std::fputc('\n', stderr);
    return command.status;
  }
  // The files named by default are looked for where the program zelto looks for them.
  capture_options options = *command.options;
  const capture_options defaults;
  const std::vector<std::filesystem::path> folders =
      data_folders({"", std::getenv("XDG_DATA_HOME"), std::getenv("XDG_DATA_DIRS"), std::getenv("HOME"),
                    install_share_folder()});
  // Only a value still equal to the default is searched for; a path given on the command line is
  // kept as written. The places looked are kept for the data file alone.
  if (options.data_file == defaults.data_file) {
    const found_data_file found = find_data_file(options.data_file, folders);
    options.data_file = found.path;
    options.data_file_search = found.where_looked;
  }
  if (options.module_file == defaults.module_file)
    options.module_file = find_data_file(options.module_file, folders).path;
  // A clash ends like any other command-line mistake, with status 2.
  if (const std::string clash = clashing_files(options); !clash.empty()) {
    std::fprintf(stderr, "%s\n", command_line_mistake(clash).c_str());
    return 2;
  }
  return run_capture(options);
}
