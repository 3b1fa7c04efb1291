// config_screen.h: the sound set-up screen in the program's terminal, the SDL platform's music_config_screen.
#pragma once

#include "platform/sdl/sound_request.h"
#include "platform/sdl/sound_settings.h"

namespace zelto::sdl {

// Asks the questions (unless the request or the lack of a terminal says not to) and changes the
// settings to the choices; 1 when the last question was confirmed, and the choices remembered.
int run_setup_screen(const sound_request& request, sound_settings& settings);

}  // namespace zelto::sdl
