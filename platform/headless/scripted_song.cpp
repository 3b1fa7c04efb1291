// scripted_song.cpp: the script's rows as ticks: a row's tick lasts until the next row starts.
#include "platform/headless/scripted_song.h"

#include <algorithm>
#include <limits>

namespace zelto::headless {

namespace {

constexpr int64_t longest_tick = std::numeric_limits<int>::max();

}  // namespace

std::string scripted_song::start(const xmp::output_format&, int16_t position) {
  next_ = static_cast<size_t>(
      std::find_if(rows_.begin(), rows_.end(),
                   [&](const headless_row_start& row) { return row.position >= position; }) -
      rows_.begin());
  origin_ns_ = position == 0 || next_ == rows_.size() ? 0 : rows_[next_].time_ns;
  at_ = 0;
  current_ = {0, position, 0};
  return {};
}

xmp::mixed_tick scripted_song::render_tick() {
  bool row_start = false;
  if (next_ < rows_.size() && at_ >= rows_[next_].time_ns - origin_ns_) {
    current_ = rows_[next_++];
    row_start = true;
  }
  // Until the next row starts.
  const int64_t until = next_ == rows_.size() ? at_ + longest_tick : rows_[next_].time_ns - origin_ns_;
  const int64_t frames = std::clamp<int64_t>(until - at_, 0, longest_tick);
  at_ += frames;
  return {nullptr, static_cast<int>(frames), current_.position, current_.row, row_start, 0};
}

}  // namespace zelto::headless
