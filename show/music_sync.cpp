// music_sync.cpp: readings of the music kit and the wait on the music.
#include "show/music_sync.h"

#include "display/presenter.h"

namespace zelto {

// How long a wait blocks between two readings at most: a safety net, since the kit wakes
// the wait at each row start; it also bounds how late a stop request is seen.
static constexpr int64_t reading_interval_ns = 20'000'000;

music_sync_state music_sync;

music_info poll_music() {
  music_info* info = nullptr;
  music_get_info(&info);
  return *info;
}

music_info wait_for_music(int16_t position, int16_t row) {
  music_sync.wait_target = music_info{position, row};
  for (;;) {
    const music_info now = poll_music();
    if (now.music_position >= position && now.music_row >= row) {
      music_sync.wait_target.reset();
      return now;
    }
    // While the show waits, the last picture (and any palette change since) stays visible.
    present_now();
    check_for_stop();
    music_wait_next_row(reading_interval_ns);
  }
}

std::optional<music_info> music_wait_target() { return music_sync.wait_target; }

}  // namespace zelto
