// memory_blocks.h: the texture and the two sprites, obtained by the scenes that first need them and
// kept until the show ends.
#pragma once

#include <cstdint>

namespace zelto {

// Bytes in a paragraph, the unit in which the blocks are sized.
constexpr int paragraph = 16;

// The blocks live in static storage, so obtaining one cannot be refused. Value-initialised, all zero,
// as the program finds them.
struct memory_blocks {
  uint8_t texture[4096 * paragraph];
  uint8_t logo[801 * paragraph];
  uint8_t badge[160 * paragraph];
};

// The show's three blocks.
extern memory_blocks blocks;

// The 65536-byte block of the texture (4096 paragraphs), zero-filled.
uint8_t* obtain_texture_block();

// The 12816-byte block of the logo (801 paragraphs), zero-filled.
uint8_t* obtain_logo_block();

// The 2560-byte block of the badge (160 paragraphs), zero-filled.
uint8_t* obtain_badge_block();

}  // namespace zelto
