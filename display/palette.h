// palette.h: the 256-entry DAC of the graphics mode (three 6-bit intensities per entry), kept in
// the display's state with the palette buffer that the scenes fill from the data file.
#pragma once

#include <cstdint>

namespace zelto {

constexpr int palette_entries = 256;
constexpr int palette_bytes = palette_entries * 3;

// Loads one DAC entry; only the low byte of each argument counts.
void set_colour(int16_t index, int16_t red, int16_t green, int16_t blue);

}  // namespace zelto
