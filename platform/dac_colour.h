// dac_colour.h: the one place where the palette's 6-bit DAC intensities become 8-bit colour.
#pragma once

#include <cstdint>

// Like the VGA DAC, only the low 6 bits of each intensity count; 63 becomes 255.
inline uint8_t expand_dac_intensity(uint8_t value) {
  const uint8_t six_bits = value & 0x3F;
  return static_cast<uint8_t>(six_bits << 2 | six_bits >> 4);
}

// A DAC entry (three intensities) as a 0xAARRGGBB pixel.
inline uint32_t dac_entry_pixel(const uint8_t* entry) {
  return 0xFF000000U | static_cast<uint32_t>(expand_dac_intensity(entry[0])) << 16 |
         static_cast<uint32_t>(expand_dac_intensity(entry[1])) << 8 | expand_dac_intensity(entry[2]);
}
