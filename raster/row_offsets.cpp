// row_offsets.cpp: the table of row starts read by the flat and Gouraud span fills.
#include "raster/row_offsets.h"

// Byte offset of the first pixel of each page row.
uint16_t row_offset[page_height];

void build_row_offsets() {
  for (int y = 0; y < page_height; ++y) row_offset[y] = static_cast<uint16_t>(y * page_width);
}
