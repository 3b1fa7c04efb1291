// headless_music.h: the song as the headless music kit hears it: rows from a script, or a module
// mixed by libxmp a tick at a time, each row placed on the virtual clock at its first sample.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/xmp/module_player.h"

class headless_music {
 public:
  // Takes each stretch of mixed sound, in order: interleaved 16-bit stereo.
  using sound_sink = std::function<void(std::span<const int16_t> samples)>;

  // Rows from a script, in ascending time; after the last one the song is over.
  void script(std::vector<headless_row_start> rows);
  bool scripted() const { return scripted_; }

  // Mixes `player` from its first sample at `rate` Hz; the rows heard before are forgotten.
  void start(module_player& player, int rate);
  bool mixes(const module_player* player) const { return player != nullptr && player == playing_; }
  void stop() { playing_ = nullptr; }

  // Mixed music played again from its start (the rows heard before are forgotten): for a seek back.
  // Returns an empty string or what went wrong.
  std::string restart();

  // Mixes every tick that starts at or before time t.
  void mix_until(int64_t t, const sound_sink& sink);

  // The latest row that started at or before t; none before the first.
  std::optional<music_info> row_at(int64_t t) const;

  // Where a wait for the next row, begun at `now`, ends: at that row's start (mixing on until it
  // is known), at the song's end if it ends first, or at now + timeout_ns when nothing plays. A
  // script that has run out ends the wait at once.
  int64_t wait_end(int64_t now, int64_t timeout_ns, const sound_sink& sink);

  // The song ran out at or before `now`: the script's last row passed, or mixed music started over.
  bool over(int64_t now) const { return script_ran_out_ || now >= song_end_ns_; }

 private:
  static constexpr int64_t never_ns = std::numeric_limits<int64_t>::max();

  // Where sample s sounds on the clock: s / rate seconds, rounded up to a whole nanosecond.
  int64_t sample_time_ns(int64_t s) const;
  // The index of the latest row that started at or before t, or -1 before the first.
  ptrdiff_t row_index_at(int64_t t) const;
  void mix_tick(const sound_sink& sink);

  bool scripted_ = false;                 // rows come from a script, not from libxmp
  bool script_ran_out_ = false;           // a wait went past the script's last row
  std::vector<headless_row_start> rows_;  // the script, or the rows mixed so far
  module_player* playing_ = nullptr;      // the module being mixed
  int rate_ = 44100;                      // its mixing rate
  int64_t mixed_samples_ = 0;             // samples mixed since it started
  int64_t song_end_ns_ = never_ns;        // when mixed music started over
};
