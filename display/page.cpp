// page.cpp: pages, the visible screen and the whole-page copy and clear.
#include "display/page.h"

#include <cstring>
#include <new>

#include "display/display_state.h"
#include "display/presenter.h"

namespace zelto {

uint8_t* const screen = display.screen_memory;

page_buffer alloc_page() { return page_buffer(new (std::nothrow) uint8_t[page_size]); }

void clear_page(uint8_t* page) {
  std::memset(page, 0, page_size);
  if (page == screen) screen_changed();
}

void copy_page(const uint8_t* source, uint8_t* destination) {
  if (destination == screen) {
    // A new frame for the screen waits for its slot, so frames are shown at a steady pace.
    wait_frame_slot();
    std::memcpy(destination, source, page_size);
    ++display.screen_copies;
    screen_changed();
    present_now();
    return;
  }
  std::memcpy(destination, source, page_size);
}

}  // namespace zelto
