// frame_sink.cpp: the pictures a sink needs, made once and kept while the picture does not change.
#include "tools/capture/frame_sink.h"

frame_sink::frame_sink(int width, int height) : scaler(width, height) {}

const uint8_t* frame_sink::rgb_picture(const video_frame& frame) {
  // A picture is reused only for an unchanged frame that follows the one cached: frames 4 then 5
  // reuse it, 4 then 7 rebuild. The starting -2 makes frame 0 always build.
  if (!(frame.same_picture && rgb_frame_ == frame.number - 1)) {
    rgb_.resize(static_cast<size_t>(scaler.width()) * scaler.height() * 3);
    scaler.to_rgb(frame.picture.screen.data(), frame.picture.dac.data(), rgb_.data());
  }
  // Set on reuse too, so a long run of unchanged frames keeps reusing.
  rgb_frame_ = frame.number;
  return rgb_.data();
}

const uint8_t* frame_sink::indexed_picture(const video_frame& frame) {
  if (!(frame.same_picture && indices_frame_ == frame.number - 1)) {
    indices_.resize(static_cast<size_t>(scaler.width()) * scaler.height());
    scaler.to_indices(frame.picture.screen.data(), indices_.data());
  }
  indices_frame_ = frame.number;
  return indices_.data();
}

void null_sink::write(const video_frame& frame) {
  // The picture is still made, so a timed run includes the conversion work.
  rgb_picture(frame);
  took(frame);
}
