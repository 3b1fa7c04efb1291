// music_stream.cpp: ticks cut into device buffers, and the look-ups of what is heard.
#include "platform/xmp/music_stream.h"

#include <algorithm>
#include <cstring>

void music_stream::start(module_player* player, int64_t queued_frames) {
  player_ = player;
  queued_frames_ = queued_frames;
  tick_ = {};
  tick_offset_ = 0;
  mixed_ = 0;
  handed_ = 0;
  heard_floor_.store(0, std::memory_order_relaxed);
  timeline_.clear();
  clock_.reset(player->format().rate);
}

void music_stream::fill(uint8_t* out, int bytes, int64_t now_ns) {
  const int frame_bytes = player_->format().frame_bytes();
  const int frames = bytes / frame_bytes;
  clock_.hand_over(handed_, frames, queued_frames_, now_ns);
  int done = 0;
  while (done < frames) {
    if (tick_offset_ == tick_.frames) {
      tick_ = player_->render_tick();
      tick_offset_ = 0;
      timeline_.append({mixed_, tick_.position, tick_.row, tick_.row_start});
      mixed_ += tick_.frames;
    }
    const int count = std::min(frames - done, tick_.frames - tick_offset_);
    std::memcpy(out + done * frame_bytes, tick_.sound + tick_offset_ * frame_bytes,
                static_cast<size_t>(count * frame_bytes));
    tick_offset_ += count;
    done += count;
  }
  handed_ += frames;
}

int64_t music_stream::heard_sample(int64_t now_ns) const {
  const int64_t heard = std::max(clock_.heard_sample(now_ns), heard_floor_.load(std::memory_order_relaxed));
  heard_floor_.store(heard, std::memory_order_relaxed);
  return heard;
}

heard_row music_stream::row_heard_at(int64_t now_ns) const { return timeline_.row_at(heard_sample(now_ns)); }

std::optional<int64_t> music_stream::next_row_time(int64_t now_ns) const {
  const std::optional<int64_t> next = timeline_.next_row_start_after(heard_sample(now_ns));
  if (!next) return std::nullopt;
  return clock_.time_of_sample(*next);
}
