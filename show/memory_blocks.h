// memory_blocks.h: the texture and the two sprites, obtained by the scenes that first need them and
// kept until the program ends.
#pragma once

#include <cstdint>

// The 65536-byte block of texture_map (4096 paragraphs), zero-filled.
uint8_t* obtain_texture_block();

// The 12816-byte block of logo_sprite (801 paragraphs), zero-filled.
uint8_t* obtain_logo_block();

// The 2560-byte block of badge_sprite (160 paragraphs), zero-filled.
uint8_t* obtain_badge_block();
