// page.h: pages of 320 x 200 palette indices (see page_layout.h). `screen` is the visible page:
// copying a page to it shows that page.
#pragma once

#include <cstdint>
#include <memory>

#include "raster/page_layout.h"

namespace zelto {

// The visible picture (video memory of mode 13h).
extern uint8_t* const screen;

// A page of its own, freed with it.
using page_buffer = std::unique_ptr<uint8_t[]>;

// A new 64000-byte page, or an empty one when the memory is refused.
page_buffer alloc_page();

// Sets all 64000 bytes of the page to colour 0.
void clear_page(uint8_t* page);

// Copies 64000 bytes from source to destination; a copy to `screen` shows a frame.
void copy_page(const uint8_t* source, uint8_t* destination);

}  // namespace zelto
