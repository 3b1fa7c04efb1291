// keyboard.cpp: the keyboard takeover. The window drops every key event by itself; the
// terminal the program was started from is silenced, then given back with its typed keys dropped.
#include "platform/platform.h"
#include "platform/sdl/terminal_guard.h"
#include "platform/sdl/window_display.h"

void platform_take_keyboard() {
  make_terminal_quiet();
  drop_window_keys();
}

void platform_release_keyboard() {
  drop_window_keys();
  restore_terminal();
}
