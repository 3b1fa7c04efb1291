// scripted_song.h: a song of rows from a script, for the headless platform's tests: no sound, a
// frame a nanosecond, so that each row starts exactly at its scripted time on the virtual clock.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/xmp/song_source.h"

namespace zelto::headless {

class scripted_song : public xmp::song_source {
 public:
  explicit scripted_song(std::vector<headless_row_start> rows) : rows_(std::move(rows)) {}

  // A script reads no file.
  std::string load(const char*) override { return {}; }
  std::string start(const xmp::output_format& format, int16_t position) override;
  // A tick a row (longer gaps in several); the last row lasts for ever.
  xmp::mixed_tick render_tick() override;
  // Every row has been given.
  bool over() const { return next_ == rows_.size(); }
  void stop() override {}
  const xmp::output_format& format() const override { return format_; }

 private:
  std::vector<headless_row_start> rows_;
  xmp::output_format format_{1'000'000'000, 2, 16};
  size_t next_ = 0;        // the next row to start
  int64_t origin_ns_ = 0;  // the script's time at the song's start
  int64_t at_ = 0;         // frames given so far
  headless_row_start current_{0, 0, 0};
};

}  // namespace zelto::headless
