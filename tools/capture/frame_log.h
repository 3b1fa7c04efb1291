// frame_log.h: one line per video frame, so that two runs, two builds or two implementations of
// the show can be compared frame by frame: the time, the music, the scene and CRC-32s of the picture.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "tools/capture/frame_sampler.h"
#include "tools/capture/output_file.h"

// Where the music was at a frame's start.
struct music_reading {
  int position;
  int row;
};

// The log is written under a temporary name and renamed once complete, like the video; a device,
// a FIFO or standard output ("-") is written in place.
class frame_log {
 public:
  // Opens the log for writing; throws std::runtime_error naming the file and the cause.
  explicit frame_log(const std::string& path);
  ~frame_log();
  frame_log(const frame_log&) = delete;
  frame_log& operator=(const frame_log&) = delete;

  // Throws std::runtime_error when the line cannot be written (a full disk, say).
  void write(const video_frame& frame, int fps, music_reading music);

  // Flushes, closes and renames; throws std::runtime_error when the log did not reach the file.
  void finish();

  // Closes and removes the partial log.
  void abandon() noexcept;

 private:
  void check(bool ok);

  std::string path_;
  output_file output_;
  std::FILE* file_;
};

// The line of one frame, without its line end.
std::string frame_log_line(const video_frame& frame, int fps, music_reading music);
