// song_rows.h: the rows of a module played from its start, each placed on the music clock at its
// first sample, without a sound device: what a show that starts part way rehearses by.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct song_row_start {
  int64_t time_ns;  // sample s of the play sounds at s / rate seconds, rounded up to a whole nanosecond
  int16_t position;
  int16_t row;
};

struct song_rows_result {
  std::vector<song_row_start> rows;  // ascending, until the song reaches its end or starts over
  int64_t end_ns = 0;                // where it reaches its end or starts over
  std::string error;                 // empty, or why the module could not be played
};

// The module played at `rate` Hz: the tick lengths, and so the row times, depend on the rate alone.
song_rows_result scan_song_rows(const char* file_name, int rate);
