// page.cpp: pages, the visible screen and the whole-page copy and clear.
#include "display/page.h"

#include <cstring>
#include <new>

#include "display/presenter.h"

// Video memory of the graphics mode: what the window shows.
static uint8_t screen_memory[page_size];
uint8_t* const screen = screen_memory;

int64_t screen_copies = 0;

uint8_t* alloc_page() { return new (std::nothrow) uint8_t[page_size]; }

void clear_page(uint8_t* page) {
  std::memset(page, 0, page_size);
  if (page == screen) screen_changed();
}

void copy_page(const uint8_t* source, uint8_t* destination) {
  if (destination == screen) {
    // A new frame for the screen waits for its slot, so frames are shown at a steady pace.
    wait_frame_slot();
    std::memcpy(destination, source, page_size);
    ++screen_copies;
    screen_changed();
    present_now();
    return;
  }
  std::memcpy(destination, source, page_size);
}
