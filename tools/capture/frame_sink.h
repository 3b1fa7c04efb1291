// frame_sink.h: where the video's frames go: a video file, a folder of pictures and a sound file,
// or nowhere. An output is built under a temporary name and takes its own name only when it is
// complete; a failed capture removes it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/capture/frame_sampler.h"
#include "tools/capture/picture_scaler.h"

class frame_sink {
 public:
  frame_sink(int width, int height);
  virtual ~frame_sink() = default;

  // One video frame. Throws std::runtime_error when the output cannot take it.
  virtual void write(const video_frame& frame) = 0;

  // Every frame is in: completes the output and gives it its name. Throws std::runtime_error.
  virtual void finish() = 0;

  // The capture failed: removes what was written. Safe to call at any time, more than once.
  virtual void abandon() noexcept = 0;

 protected:
  // The frame's picture as width * height RGB triples at the video's size.
  const uint8_t* rgb_picture(const video_frame& frame);

  // The frame's picture as width * height palette indices (meant for a picture that fills the frame).
  const uint8_t* indexed_picture(const video_frame& frame);

  // The frame shows the same picture as the frame this sink took before it.
  bool repeats_last(const video_frame& frame) const {
    return frame.same_picture && last_frame_ == frame.number - 1;
  }

  // Notes that the sink took this frame.
  void took(const video_frame& frame) { last_frame_ = frame.number; }

  const picture_scaler scaler;

 private:
  std::vector<uint8_t> rgb_;      // the latest RGB picture made
  std::vector<uint8_t> indices_;  // the latest indexed picture made
  int64_t rgb_frame_ = -2;        // the frame whose picture rgb_ holds
  int64_t indices_frame_ = -2;    // the frame whose picture indices_ holds
  int64_t last_frame_ = -2;       // the frame the sink took last
};

// Makes each frame's picture and drops it, sound too: to time the capture, or for the frame log alone.
class null_sink : public frame_sink {
 public:
  using frame_sink::frame_sink;
  void write(const video_frame& frame) override;
  void finish() override {}
  void abandon() noexcept override {}
};
