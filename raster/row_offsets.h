// row_offsets.h: the first byte of every page row, so that span fills find a row without a multiplication.
#pragma once

#include <cstdint>

#include "display/page.h"

// row_offset[y] = y * 320, written once by build_row_offsets.
extern uint16_t row_offset[page_height];

// Fills row_offset; runs once before the first flat or Gouraud triangle.
void build_row_offsets();
