// ffmpeg_sink.h: an MP4 file (H.264 video, AAC sound) encoded by the ffmpeg program, which reads
// the raw RGB frames and the raw samples from two pipes.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "tools/capture/frame_sink.h"
#include "tools/capture/output_file.h"

class ffmpeg_sink : public frame_sink {
 public:
  // Starts ffmpeg writing to the file's temporary name (or, for a device or a FIFO, straight to
  // it). Throws std::runtime_error when ffmpeg is not installed (suggesting the PNG output) or the
  // file cannot be written.
  ffmpeg_sink(const std::string& path, int width, int height, int fps, int rate);
  ~ffmpeg_sink() override;

  void write(const video_frame& frame) override;
  void finish() override;
  void abandon() noexcept override;

 private:
  // Writes the pending sound and `size` picture bytes, whichever pipe ffmpeg is ready to read;
  // returns once the picture bytes are all written (and, with drain_sound, the sound too).
  void feed(const uint8_t* picture, size_t size, bool drain_sound);
  void close_pipes() noexcept;
  // Waits for ffmpeg to end; returns its exit status, or 128 + the signal that ended it. When a
  // stop signal has come, ends it first: SIGTERM, then SIGKILL after a short grace.
  int wait_for_exit() noexcept;
  [[noreturn]] void fail_stopped();

  output_file output_;
  size_t frame_bytes_;
  pid_t child_ = -1;
  int video_fd_ = -1;
  int sound_fd_ = -1;
  std::vector<uint8_t> sound_pending_;  // sound bytes not yet taken by ffmpeg
};
