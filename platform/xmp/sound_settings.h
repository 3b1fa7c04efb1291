// sound_settings.h: the music kit's settings: what the set-up screen chooses and music_init opens
// the output with.
#pragma once

#include <string>

namespace zelto::xmp {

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

}  // namespace zelto::xmp
