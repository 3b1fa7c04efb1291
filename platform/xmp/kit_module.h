// kit_module.h: the module handle of the music kits that play through libxmp to a loudspeaker
// (SDL's and the web page's), and the check both make of a handle given back to them.
#pragma once

#include <string>

#include "platform/music.h"
#include "platform/xmp/module_player.h"

struct music_module {
  module_player player;
};

// A null handle is the program's fault: the kit reports it as a failure of its shutdown.
inline void check_module(music_module* module, const char* operation) {
  if (module == nullptr) throw music_kit_shutdown_error(std::string(operation) + ": no module given");
}
