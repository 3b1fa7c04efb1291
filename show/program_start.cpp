// program_start.cpp: one reset for the state of every layer of the show: each state struct given a
// value-initialised one. scripts/core_state_check.sh holds the core's libraries to these structs.
// A scene's start state (show/scene_starts.h) keeps the same structs but the rehearsal's and the
// steering's, which belong to the run rather than to the show's course.
#include "show/program_start.h"

#include "display/display_state.h"
#include "display/rehearsal.h"
#include "geometry/object_store.h"
#include "geometry/view.h"
#include "raster/span_tables.h"
#include "show/memory_blocks.h"
#include "show/music_sync.h"
#include "show/script_state.h"
#include "show/steering.h"

namespace zelto {

void reset_to_program_start() {
  store = object_store{};
  view = view_state{};
  spans = span_tables{};
  pictures = raster_pictures{};
  display = display_state{};
  script = script_state{};
  blocks = memory_blocks{};
  music_sync = music_sync_state{};
  rehearsal = rehearsal_clock{};
  steered = steering_state{};
}

}  // namespace zelto
