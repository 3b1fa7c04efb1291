// palette.cpp: loads of the DAC.
#include "display/palette.h"

#include "display/display_state.h"
#include "display/presenter.h"
#include "geometry/fixed.h"

namespace zelto {

void set_colour(int16_t index, int16_t red, int16_t green, int16_t blue) {
  // The DAC takes bytes: index, then red, green and blue, each cut to its low 8 bits.
  const int entry = low8(index) * 3;
  display.dac[entry] = low8(red);
  display.dac[entry + 1] = low8(green);
  display.dac[entry + 2] = low8(blue);
  screen_changed();
}

}  // namespace zelto
