// command_line.h: what the program `zelto` is asked to do, from its command line.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/sound_cards.h"
#include "platform/sdl/sound_request.h"
#include "platform/sdl/window_options.h"

namespace zelto {

struct player_options {
  std::string data_folder;  // where both files are read from; empty to look in the usual places
  window_options window;
  sound_request sound;           // its remembered_file is left for the program to fill
  bool loop = false;             // play again from the first picture at each end
  bool remember_window = false;  // keep the window's options given in the settings file
};

// The options to run with, or text to print and a status (see command_line_outcome).
struct parsed_player_command_line {
  std::optional<player_options> options;
  std::string message;
  int status = 0;
};

// The sound outputs as the set-up screen lists them; asked only when --sound names one or
// --list-sound wants them.
using sound_card_lister = std::function<std::vector<sound_card>()>;

parsed_player_command_line parse_player_command_line(const std::vector<std::string>& words,
                                                     const sound_card_lister& list_sound_cards);

}  // namespace zelto
