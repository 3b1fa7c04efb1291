// keyboard.h: the keyboard takeover. From the graphics mode until shutdown every key is
// taken and dropped, so nothing can stop the show or change its course.
#pragma once

namespace zelto {

// Takes the keyboard over (what was in force before is kept for the restore).
void install_keyboard_handler();

// Gives the keyboard back as it was found; keys pressed during the show are dropped.
void restore_keyboard_handler();

}  // namespace zelto
