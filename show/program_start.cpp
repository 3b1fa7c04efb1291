// program_start.cpp: one reset for the state of every layer of the show.
#include "show/program_start.h"

#include "display/display_state.h"
#include "geometry/object_store.h"
#include "geometry/view.h"
#include "raster/span_tables.h"
#include "show/memory_blocks.h"
#include "show/script_state.h"

namespace zelto {

void reset_to_program_start() {
  reset_object_store();
  reset_view();
  reset_raster_state();
  reset_display();
  reset_script_state();
  reset_memory_blocks();
}

}  // namespace zelto
