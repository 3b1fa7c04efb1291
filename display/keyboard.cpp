// keyboard.cpp: the takeover is the platform's job; the core only says when.
#include "display/keyboard.h"

#include "platform/platform.h"

namespace zelto {

void install_keyboard_handler() { platform_take_keyboard(); }

void restore_keyboard_handler() { platform_release_keyboard(); }

}  // namespace zelto
