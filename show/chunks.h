// chunks.h: the chunks of the data file, each read whole, one byte at a time, into where it goes.
#pragma once

#include <cstdint>

namespace zelto {

// Sizes of the chunk kinds.
constexpr int32_t picture_chunk_size = 64000;
constexpr int32_t texture_chunk_size = 65536;
constexpr int32_t logo_chunk_size = 12800;
constexpr int32_t badge_chunk_size = 2432;

// The next `size` bytes to destination[0 ..], each plus `add` in 8-bit arithmetic.
void read_chunk(uint8_t* destination, int32_t size, uint8_t add = 0);

// A palette chunk into palette_buffer.
void read_palette_chunk();

// A palette chunk straight into the DAC: each entry is loaded as soon as its three bytes are read.
void read_palette_chunk_into_dac();

// A texture chunk: texels 0..65534; the last byte is read and dropped, so texel 65535 keeps its value.
void read_texture_chunk(uint8_t* texture);

// DAC entries first_entry .. first_entry + count - 1 from palette_buffer entries first_source .., in
// ascending order.
void load_colours(int16_t first_entry, int16_t count, int16_t first_source);

}  // namespace zelto
