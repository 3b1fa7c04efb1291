// music_stream.cpp: ticks entered in the timeline and cut into device buffers, and the look-ups of
// what is heard.
#include "platform/xmp/music_stream.h"

#include <algorithm>
#include <cstring>

namespace zelto::xmp {

void music_stream::start(song_source* song, int64_t queued_frames, bool ends_with_song) {
  song_ = song;
  rate_ = song->format().rate;
  queued_frames_ = queued_frames;
  ends_with_song_ = ends_with_song;
  tick_ = {};
  tick_offset_ = 0;
  mixed_ = 0;
  handed_ = 0;
  end_frame_.store(-1, std::memory_order_relaxed);
  heard_floor_.store(0, std::memory_order_relaxed);
  timeline_.clear();
  clock_.reset(song->format().rate);
}

const mixed_tick& music_stream::mix_tick() {
  tick_ = song_->render_tick();
  tick_offset_ = 0;
  // Once the song has started over, a show waiting for a position it has not reached would wait
  // for ever: where the rows end there, no row starts after it.
  if (ends_with_song_ && tick_.loop_count > 0 && end_frame_.load(std::memory_order_relaxed) < 0)
    end_frame_.store(mixed_, std::memory_order_relaxed);
  const bool ended = end_frame_.load(std::memory_order_relaxed) >= 0;
  timeline_.append({mixed_, tick_.position, tick_.row, tick_.row_start && !ended});
  mixed_ += tick_.frames;
  return tick_;
}

void music_stream::fill(uint8_t* out, int bytes, int64_t now_ns) {
  const int frame_bytes = song_->format().frame_bytes();
  const int frames = bytes / frame_bytes;
  clock_.hand_over(handed_, frames, queued_frames_, now_ns);
  int done = 0;
  while (done < frames) {
    if (tick_offset_ == tick_.frames) mix_tick();
    const int count = std::min(frames - done, tick_.frames - tick_offset_);
    std::memcpy(out + done * frame_bytes, tick_.sound + tick_offset_ * frame_bytes,
                static_cast<size_t>(count * frame_bytes));
    tick_offset_ += count;
    done += count;
  }
  handed_ += frames;
}

std::optional<int64_t> music_stream::end_frame() const {
  const int64_t end = end_frame_.load(std::memory_order_relaxed);
  if (end < 0) return std::nullopt;
  return end;
}

int64_t music_stream::heard_sample(int64_t now_ns) const {
  const int64_t heard = std::max(clock_.heard_sample(now_ns), heard_floor_.load(std::memory_order_relaxed));
  heard_floor_.store(heard, std::memory_order_relaxed);
  return heard;
}

std::optional<int64_t> music_stream::next_row_time(int64_t now_ns) const {
  const std::optional<int64_t> next = next_row_start_after(heard_sample(now_ns));
  if (!next) return std::nullopt;
  return clock_.time_of_sample(*next);
}

}  // namespace zelto::xmp
