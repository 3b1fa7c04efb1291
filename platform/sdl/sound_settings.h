// sound_settings.h: the kit's settings: reset by music_set_defaults, chosen on the set-up
// screen, used by music_init.
#pragma once

#include <string>

struct sound_settings {
  bool no_sound = false;
  std::string device_name;  // the output device's name; empty for the system's default
  // Left to detection (-1) unless the chosen device asks for them.
  int port = -1;
  int irq = -1;
  int dma = -1;
  int rate = 44100;
  int bits = 16;
  int channels = 2;
};

// The kit's current settings.
sound_settings& kit_settings();
