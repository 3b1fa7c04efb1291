// display_state.h: what the graphics mode holds: video memory, the DAC, the palette buffer the
// scenes fill from the data file, and what the window has not shown yet.
#pragma once

#include <cstdint>

#include "display/palette.h"
#include "raster/page_layout.h"

namespace zelto {

struct display_state {
  // Video memory of mode 13h: the visible picture.
  uint8_t screen_memory[page_size]{};
  // Copies made to `screen` since the program started, for the tools that follow the show.
  int64_t screen_copies = 0;
  // Red, green, blue triples as read from the data file.
  uint8_t palette_buffer[palette_bytes]{};
  // What the DAC holds now: 256 (red, green, blue) triples, each written as given.
  uint8_t dac[palette_bytes]{};
  // The screen or the DAC differs from what the window shows.
  bool screen_dirty = false;
};

// The one display of the show.
extern display_state display;

}  // namespace zelto
