// memory_blocks.cpp: each block is zero-filled when obtained, which gives its bytes that no load writes
// (texel 65535) a defined value.
#include "show/memory_blocks.h"

#include <cstring>

namespace zelto {

memory_blocks blocks;

template <int N>
static uint8_t* zero_filled(uint8_t (&block)[N]) {
  std::memset(block, 0, N);
  return block;
}

uint8_t* obtain_texture_block() { return zero_filled(blocks.texture); }

uint8_t* obtain_logo_block() { return zero_filled(blocks.logo); }

uint8_t* obtain_badge_block() { return zero_filled(blocks.badge); }

}  // namespace zelto
