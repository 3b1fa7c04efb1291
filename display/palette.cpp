// palette.cpp: the DAC and the palette buffer.
#include "display/palette.h"

#include "display/presenter.h"
#include "geometry/fixed.h"

uint8_t palette_buffer[palette_bytes];
uint8_t dac[palette_bytes];

void set_colour(int16_t index, int16_t red, int16_t green, int16_t blue) {
  // The DAC takes bytes: index, then red, green and blue, each cut to its low 8 bits.
  const int entry = low8(index) * 3;
  dac[entry] = low8(red);
  dac[entry + 1] = low8(green);
  dac[entry + 2] = low8(blue);
  screen_changed();
}
