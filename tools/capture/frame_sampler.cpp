// frame_sampler.cpp: the video clock applied: a frame goes out once time has passed its start.
#include "tools/capture/frame_sampler.h"

#include <stdexcept>
#include <utility>

frame_sampler::frame_sampler(int fps, int rate, frame_consumer consumer)
    : fps_(fps), rate_(rate), consumer_(std::move(consumer)) {}

void frame_sampler::picture_changed(int64_t t, const shown_picture& picture) {
  emit_frames_before(t, true);
  picture_ = picture;
  presented_ = true;
}

void frame_sampler::sound_mixed(const int16_t* samples, int count, int64_t now) {
  sound_.insert(sound_.end(), samples, samples + static_cast<ptrdiff_t>(count) * sound_channels);
  emit_frames_before(now, false);
}

void frame_sampler::finish(int64_t t) { emit_frames_before(t, true); }

void frame_sampler::emit_frames_before(int64_t t, bool sound_required) {
  while (frame_start_ns(next_frame_, fps_) < t) {
    const int64_t first = frame_first_sample(next_frame_, rate_, fps_);
    const int64_t end = frame_first_sample(next_frame_ + 1, rate_, fps_);
    const int64_t mixed_end = sound_base_ + static_cast<int64_t>(sound_.size()) / sound_channels;
    // The kit mixes ahead of the clock by at least a frame; anything less is a fault of the caller.
    if (end > mixed_end && !sound_required) break;
    if (end > mixed_end) throw std::logic_error("the sound of a video frame was not mixed in time");
    const auto offset = static_cast<size_t>((first - sound_base_) * sound_channels);
    const auto length = static_cast<size_t>((end - first) * sound_channels);
    consumer_({next_frame_, frame_start_ns(next_frame_, fps_), picture_, !presented_,
               std::span<const int16_t>(sound_).subspan(offset, length)});
    ++next_frame_;
    presented_ = false;
  }
  // Sound before the next frame is never needed again.
  const int64_t first_kept = frame_first_sample(next_frame_, rate_, fps_);
  const auto dropped = static_cast<ptrdiff_t>((first_kept - sound_base_) * sound_channels);
  sound_.erase(sound_.begin(), sound_.begin() + dropped);
  sound_base_ = first_kept;
}
