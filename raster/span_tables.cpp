// span_tables.cpp: the span tables and pictures, and their start values.
#include "raster/span_tables.h"

#include "raster/edge_walk.h"

namespace zelto {

span_tables spans;
raster_pictures pictures;

void reset_span_rows(int32_t first, int32_t last) {
  std::fill(spans.span_left_x + first, spans.span_left_x + last + 1, empty_left_x);
  std::fill(spans.span_right_x + first, spans.span_right_x + last + 1, empty_right_x);
}

}  // namespace zelto
