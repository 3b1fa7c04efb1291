// palette.h: the 256-entry DAC of the graphics mode (three 6-bit intensities per entry)
// and the palette buffer that the scenes fill from the data file.
#pragma once

#include <cstdint>

constexpr int palette_entries = 256;
constexpr int palette_bytes = palette_entries * 3;

// Red, green, blue triples as read from the data file.
extern uint8_t palette_buffer[palette_bytes];

// What the DAC holds now: 256 (red, green, blue) triples, each written as given.
extern uint8_t dac[palette_bytes];

// Loads one DAC entry; only the low byte of each argument counts.
void set_colour(int16_t index, int16_t red, int16_t green, int16_t blue);
