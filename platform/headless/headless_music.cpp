// headless_music.cpp: the headless song's clock rules:
// - mixed music: time t is the samples libxmp has mixed since the start divided by the mixing
//   rate, so sample s sounds at s / rate; a row starts with the first sample of its first tick;
// - a reading at t gives the latest row that started at or before t;
// - a wait for the next row ends at that row's start (a row start at s / rate seconds sits on
//   the clock at the first whole nanosecond not before it).
#include "platform/headless/headless_music.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int64_t ns_per_second = 1'000'000'000;

}  // namespace

void headless_music::script(std::vector<headless_row_start> rows) {
  scripted_ = true;
  rows_ = std::move(rows);
}

void headless_music::start(module_player& player, int rate) {
  playing_ = &player;
  rate_ = rate;
  rows_.clear();
  mixed_samples_ = 0;
  song_end_ns_ = never_ns;
}

std::string headless_music::restart() {
  if (playing_ == nullptr) return "";
  module_player& player = *playing_;
  const std::string error = player.start(player.format());
  if (error.empty()) start(player, rate_);
  return error;
}

int64_t headless_music::sample_time_ns(int64_t s) const { return (s * ns_per_second + rate_ - 1) / rate_; }

ptrdiff_t headless_music::row_index_at(int64_t t) const {
  const auto after =
      std::upper_bound(rows_.begin(), rows_.end(), t,
                       [](int64_t time, const headless_row_start& r) { return time < r.time_ns; });
  return (after - rows_.begin()) - 1;
}

void headless_music::mix_tick(const sound_sink& sink) {
  const mixed_tick tick = playing_->render_tick();
  const int64_t start_ns = sample_time_ns(mixed_samples_);
  // Once the song has reached its end and started over (libxmp counts it), a show waiting for a
  // position it has not reached would wait for ever: the run ends there.
  if (tick.loop_count > 0 && song_end_ns_ == never_ns) song_end_ns_ = start_ns;
  if (tick.row_start && song_end_ns_ == never_ns) rows_.push_back({start_ns, tick.position, tick.row});
  if (sink) sink({reinterpret_cast<const int16_t*>(tick.sound), static_cast<size_t>(tick.frames) * 2});
  mixed_samples_ += tick.frames;
}

void headless_music::mix_until(int64_t t, const sound_sink& sink) {
  if (playing_ == nullptr) return;
  // The next tick starts at sample mixed_samples_, which is at or before t while
  // mixed_samples_ / rate <= t.
  while (mixed_samples_ * ns_per_second <= t * rate_) mix_tick(sink);
}

std::optional<music_info> headless_music::row_at(int64_t t) const {
  const ptrdiff_t i = row_index_at(t);
  if (i < 0) return std::nullopt;
  return music_info{rows_[i].position, rows_[i].row};
}

int64_t headless_music::wait_end(int64_t now, int64_t timeout_ns, const sound_sink& sink) {
  const auto next = static_cast<size_t>(row_index_at(now) + 1);
  while (next >= rows_.size() && playing_ != nullptr && song_end_ns_ == never_ns) mix_tick(sink);
  if (next < rows_.size()) return rows_[next].time_ns;
  if (song_end_ns_ != never_ns) return song_end_ns_;
  if (scripted_) {
    script_ran_out_ = true;
    return now;
  }
  return now + timeout_ns;  // nothing plays: no row will come
}
