// memory_blocks.cpp: the three blocks live in static storage, so obtaining one cannot be refused; each is
// zero-filled when obtained, which gives its bytes that no load writes (texel 65535) a defined value.
#include "show/memory_blocks.h"

#include <cstring>

// Bytes in a paragraph, the unit in which the blocks are sized.
constexpr int paragraph = 16;

// Storage of the texture block.
static uint8_t texture_block[4096 * paragraph];
// Storage of the logo block.
static uint8_t logo_block[801 * paragraph];
// Storage of the badge block.
static uint8_t badge_block[160 * paragraph];

template <int N>
static uint8_t* zero_filled(uint8_t (&block)[N]) {
  std::memset(block, 0, N);
  return block;
}

uint8_t* obtain_texture_block() { return zero_filled(texture_block); }

uint8_t* obtain_logo_block() { return zero_filled(logo_block); }

uint8_t* obtain_badge_block() { return zero_filled(badge_block); }
