// music_sync.h: the show's two ways of following the music: one reading per frame,
// and a wait until the song has reached a position and row.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/music.h"

namespace zelto {

// One reading of the music kit: the position and row being heard now.
music_info poll_music();

// Returns at the first reading whose position is at least `position` and whose row is at least
// `row`, both in the same reading, and gives that reading. Between readings it blocks until the
// next row (or ~1 ms).
music_info wait_for_music(int16_t position, int16_t row);

// What the show's following of the music keeps between calls.
struct music_sync_state {
  // The target of the wait in progress, if any.
  std::optional<music_info> wait_target;
};

extern music_sync_state music_sync;

// The position and row that the wait in progress waits for; nothing while the show is not waiting
// on the music. A run stopped inside a wait leaves it set, so that a tool can name the wait that was
// never met.
std::optional<music_info> music_wait_target();

}  // namespace zelto
