// video_mode.cpp: mode changes. Entering the graphics mode clears video memory and the DAC.
#include "display/video_mode.h"

#include <cstring>

#include "display/display_state.h"
#include "display/page.h"
#include "display/presenter.h"
#include "platform/platform.h"

namespace zelto {

bool graphics_mode_possible() { return platform_find_display(); }

bool select_graphics_mode() {
  if (!platform_open_display()) return false;
  clear_graphics_mode();
  return true;
}

void clear_graphics_mode() {
  std::memset(screen, 0, page_size);
  std::memset(display.dac, 0, palette_bytes);
  screen_changed();
  present_now();
}

void select_text_mode() { platform_close_display(); }

}  // namespace zelto
