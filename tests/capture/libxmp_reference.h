// libxmp_reference.h: the song as libxmp itself plays it, read straight from libxmp, to check the
// headless kit and the capture against.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct reference_row {
  int64_t first_sample;  // the first sample of the row's first tick
  int position;
  int row;
};

// The rows that start from the first row of order position `position` until the song first starts
// over, mixed at `rate`.
std::vector<reference_row> libxmp_rows(const std::string& module, int rate, int position = 0);

// The first `samples` samples of the song mixed at `rate` as 16-bit stereo, from the first row of
// order position `position`.
std::vector<int16_t> libxmp_sound(const std::string& module, int rate, int64_t samples, int position = 0);

// The time of sample s on a nanosecond clock: s / rate seconds, rounded up.
constexpr int64_t sample_ns(int64_t s, int rate) { return (s * 1'000'000'000 + rate - 1) / rate; }

// The latest of `rows` that starts at or before time_ns.
const reference_row& row_at(const std::vector<reference_row>& rows, int64_t time_ns, int rate);

// The module given to the tests (the fast variant of the song), and a copy of it whose order list
// ends after position 9, so that its song starts over without reaching the show's end.
std::string fast_module();
std::string short_module();
