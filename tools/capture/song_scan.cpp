// song_scan.cpp: the song mixed at 8000 Hz, 8-bit mono: cheap, and the ticks last as long.
#include "tools/capture/song_scan.h"

#include "platform/xmp/module_player.h"

using zelto::xmp::mixed_tick;
using zelto::xmp::module_player;

std::optional<double> seconds_to_position(const std::string& module_file, int position) {
  constexpr int scan_rate = 8000;
  module_player player;
  if (!player.load(module_file.c_str()).empty() || !player.start({scan_rate, 1, 8}).empty())
    return std::nullopt;
  int64_t samples = 0;
  for (;;) {
    const mixed_tick tick = player.render_tick();
    if (tick.loop_count > 0) return std::nullopt;
    if (tick.row_start && tick.position >= position) return static_cast<double>(samples) / scan_rate;
    samples += tick.frames;
  }
}
