// The program's icon: the logo's first letter, bevelled in its molten gold, on a rounded night-sky tile.
#pragma once

#include <cstdint>
#include <vector>

#include "fonts.h"

// A size x size picture as red, green, blue and alpha bytes per pixel, row after row.
std::vector<std::uint8_t> paint_icon(const font_files &fonts, int size);
