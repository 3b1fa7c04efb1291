// page.h: a page is 64000 bytes, 200 rows of 320 palette indices; pixel (x, y) at y * 320 + x.
// `screen` is the visible page: copying a page to it shows that page.
#pragma once

#include <cstdint>

constexpr int page_width = 320;
constexpr int page_height = 200;
constexpr int page_size = page_width * page_height;

// The visible picture (video memory of mode 13h).
extern uint8_t* const screen;

// Copies made to `screen` since the program started, for the tools that follow the show.
extern int64_t screen_copies;

// A new 64000-byte page, or nullptr when the memory is refused.
uint8_t* alloc_page();

// Sets all 64000 bytes of the page to colour 0.
void clear_page(uint8_t* page);

// Copies 64000 bytes from source to destination; a copy to `screen` shows a frame.
void copy_page(const uint8_t* source, uint8_t* destination);
