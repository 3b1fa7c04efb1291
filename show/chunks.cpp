// chunks.cpp: chunk readers over the data file's byte stream, and palette loads from palette_buffer.
#include "show/chunks.h"

#include "display/display_state.h"
#include "geometry/fixed.h"
#include "show/data_file.h"

namespace zelto {

void read_chunk(uint8_t* destination, int32_t size, uint8_t add) {
  for (int32_t i = 0; i < size; ++i) destination[i] = low8(read_data_byte() + add);
}

void read_palette_chunk() { read_chunk(display.palette_buffer, palette_bytes); }

void read_palette_chunk_into_dac() {
  for (int16_t i = 0; i < palette_entries; ++i) {
    const uint8_t red = read_data_byte();
    const uint8_t green = read_data_byte();
    const uint8_t blue = read_data_byte();
    set_colour(i, red, green, blue);
  }
}

void read_texture_chunk(uint8_t* texture) {
  read_chunk(texture, texture_chunk_size - 1);
  // The last byte only keeps the stream at the start of the next chunk.
  read_data_byte();
}

void load_colours(int16_t first_entry, int16_t count, int16_t first_source) {
  for (int16_t i = 0; i < count; ++i) {
    const int source = (first_source + i) * 3;
    set_colour(static_cast<int16_t>(first_entry + i), display.palette_buffer[source],
               display.palette_buffer[source + 1], display.palette_buffer[source + 2]);
  }
}

}  // namespace zelto
