// frame_sink.h: where the video's frames go: a video file, a folder of pictures and a sound file,
// or nowhere (to time the capture alone). An output is built under a ".partial" name and takes its
// own name only when it is complete; a failed capture removes it.
#pragma once

#include <cstdint>
#include <span>
#include <string>

class frame_sink {
 public:
  virtual ~frame_sink() = default;

  // One video frame: width * height RGB triples and its interleaved stereo samples.
  // Throws std::runtime_error when the output cannot take it.
  virtual void write(int64_t number, const uint8_t* rgb, std::span<const int16_t> sound) = 0;

  // Every frame is in: completes the output and gives it its name. Throws std::runtime_error.
  virtual void finish() = 0;

  // The capture failed: removes what was written. Safe to call at any time, more than once.
  virtual void abandon() noexcept = 0;
};

// The name an output has while it is being written.
inline std::string partial_name(const std::string& name) { return name + ".partial"; }

// Takes the frames and keeps nothing: to time the capture, or to write the frame log alone.
class null_sink : public frame_sink {
 public:
  void write(int64_t, const uint8_t*, std::span<const int16_t>) override {}
  void finish() override {}
  void abandon() noexcept override {}
};
