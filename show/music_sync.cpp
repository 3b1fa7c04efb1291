// music_sync.cpp: readings of the music kit and the wait on the music; in a rehearsal, readings of the
// song's rows at the rehearsal's clock.
#include "show/music_sync.h"

#include <algorithm>

#include "display/presenter.h"
#include "display/rehearsal.h"
#include "show/steering.h"

namespace zelto {

// How long a wait blocks between two readings at most: a safety net, since the kit wakes
// the wait at each row start; it also bounds how late a stop request is seen.
static constexpr int64_t reading_interval_ns = 20'000'000;

music_sync_state music_sync;

// The first row of the rehearsal's song that starts after time t.
static std::vector<song_row>::const_iterator song_row_after(int64_t t) {
  const std::vector<song_row>& song = *steered.rehearsal_song;
  return std::upper_bound(song.begin(), song.end(), t,
                          [](int64_t time, const song_row& row) { return time < row.time_ns; });
}

// The row of the rehearsal's song heard at time t: the latest started at or before t; none before the first.
static std::optional<song_row> song_row_at(int64_t t) {
  const auto after = song_row_after(t);
  if (after == steered.rehearsal_song->begin()) return std::nullopt;
  return *(after - 1);
}

// Until the next row starts.
static void wait_next_row() {
  if (!rehearsal.on) {
    music_wait_next_row(reading_interval_ns);
    return;
  }
  const auto next = song_row_after(rehearsal.now_ns);
  rehearsal.now_ns = next == steered.rehearsal_song->end() ? steered.rehearsal_song_end_ns : next->time_ns;
}

music_info poll_music() {
  if (rehearsal.on) {
    // As a run on the song's own clock is stopped once the song ends or starts over.
    if (rehearsal.now_ns >= steered.rehearsal_song_end_ns) throw song_ran_out{};
    const std::optional<song_row> row = song_row_at(rehearsal.now_ns);
    return row ? music_info{row->position, row->row} : music_info{0, 0};
  }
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
    follow_viewer();
    wait_next_row();
  }
}

std::optional<music_info> music_wait_target() { return music_sync.wait_target; }

}  // namespace zelto
