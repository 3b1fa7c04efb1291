// video_clock.h: where the video's frames and their sound lie on the music clock.
// Video frame k shows `screen` and the palette as they stand at time k/fps, and carries the
// samples mixed between k/fps (included) and (k+1)/fps (excluded).
#pragma once

#include <cstdint>

constexpr int64_t ns_per_second = 1'000'000'000;

// The start of video frame k in nanoseconds, rounded up as the show's frame slots are, so that
// the copy made in slot k is part of video frame k.
constexpr int64_t frame_start_ns(int64_t k, int fps) { return (k * ns_per_second + fps - 1) / fps; }

// The first sample at or after time k/fps: sample i sounds at i/rate.
constexpr int64_t frame_first_sample(int64_t k, int rate, int fps) { return (k * rate + fps - 1) / fps; }
