// main.cpp: the program `zelto`: reads its command line (see --help), finds its data files and
// plays the show.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/settings_file.h"
#include "platform/sdl/sound_cards.h"
#include "programs/command_line/data_search.h"
#include "programs/command_line/standard_streams.h"
#include "programs/zelto/command_line.h"
#include "show/demo_main.h"

using zelto::data_folders;
using zelto::find_data_file;
using zelto::found_data_file;
using zelto::install_share_folder;
using zelto::open_closed_standard_streams;
using zelto::parse_player_command_line;
using zelto::parsed_player_command_line;
using zelto::player_options;
using zelto::run_show;
using zelto::show_files;
using zelto::show_repeat;

int main(int argc, char** argv) {
  open_closed_standard_streams();
  // A stop signal at any moment of the start-up ends the program through its shutdown.
  zelto::sdl::take_stop_signals();
  // A closed standard output makes a write fail (the sign-off's, the help's), not the program die.
  std::signal(SIGPIPE, SIG_IGN);
  const parsed_player_command_line command =
      parse_player_command_line(std::vector<std::string>(argv, argv + argc), detect_sound_cards);
  if (!command.options) {
    std::fputs(command.message.c_str(), command.status == 0 ? stdout : stderr);
    if (command.status != 0) std::fputc('\n', stderr);
    return command.status;
  }
  player_options options = *command.options;
  options.sound.remembered_file = settings_file_path(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  if (options.remember_window) remember_window(options.sound.remembered_file, options.window);
  options.window = with_remembered(options.window, read_remembered_window(options.sound.remembered_file));
  zelto::sdl::open_platform({options.window, options.sound});

  const std::vector<std::filesystem::path> folders =
      data_folders({options.data_folder, std::getenv("XDG_DATA_HOME"), std::getenv("XDG_DATA_DIRS"),
                    std::getenv("HOME"), install_share_folder()});
  const found_data_file data_file = find_data_file("zelto.dat", folders);
  const found_data_file module_file = find_data_file("zeltomod.s3m", folders);
  return run_show(
      show_files{data_file.path.c_str(), module_file.path.c_str(), data_file.where_looked.c_str()},
      options.loop ? show_repeat::until_stopped : show_repeat::once);
}
