// sound_request.h: what the program's command line asks of the music kit's settings and of its
// set-up screen. Handed over when the platform is opened; the kit's defaults hold where it is silent.
#pragma once

#include <optional>
#include <string>

enum class setup_screen {
  when_terminal,  // shown when standard input and output are a terminal
  always,         // shown even when the device or the rate was given (still only in a terminal)
  never,          // skipped: the defaults and the given device and rate
};

struct sound_request {
  std::optional<std::string> device;  // an output's name as SDL lists it, "" for the default output
  bool no_sound = false;              // the music plays without a device
  std::optional<int> rate;
  setup_screen screen = setup_screen::when_terminal;
  // Where the screen's choices are remembered and read back to be offered first; empty for nowhere.
  std::string remembered_file;
};
