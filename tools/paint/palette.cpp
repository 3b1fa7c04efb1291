// Conversion between working colours and DAC entries.
#include "palette.h"

#include <cmath>

namespace {

std::uint8_t to_six_bits(float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 63.0f)); }

}  // namespace

dac_colour to_dac(rgb c) { return {to_six_bits(c.r), to_six_bits(c.g), to_six_bits(c.b)}; }

rgb to_rgb(dac_colour d) { return dac_rgb(d.r, d.g, d.b); }
