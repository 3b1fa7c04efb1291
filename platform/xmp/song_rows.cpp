// song_rows.cpp: the song mixed at the rate asked for, in 8-bit mono, the cheapest format whose ticks
// last as many samples as in any other.
#include "platform/xmp/song_rows.h"

#include "platform/xmp/module_player.h"

song_rows_result scan_song_rows(const char* file_name, int rate) {
  constexpr int64_t ns_per_second = 1'000'000'000;
  song_rows_result result;
  zelto::xmp::module_player player;
  result.error = player.load(file_name);
  if (result.error.empty()) result.error = player.start({rate, 1, 8});
  if (!result.error.empty()) return result;
  int64_t samples = 0;
  for (;;) {
    const zelto::xmp::mixed_tick tick = player.render_tick();
    const int64_t time_ns = (samples * ns_per_second + rate - 1) / rate;
    if (tick.loop_count > 0) {
      result.end_ns = time_ns;
      return result;
    }
    if (tick.row_start) result.rows.push_back({time_ns, tick.position, tick.row});
    samples += tick.frames;
  }
}
