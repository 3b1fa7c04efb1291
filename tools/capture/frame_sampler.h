// frame_sampler.h: turns what the show presents, and the sound the music kit mixes, into video
// frames on the video clock: each frame gets the picture standing at its start and its own samples.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "tools/capture/video_clock.h"

// Interleaved 16-bit stereo.
constexpr int sound_channels = 2;

// The picture as the viewer sees it, with where the show had got to when it was presented.
struct shown_picture {
  std::array<uint8_t, 64000> screen{};
  std::array<uint8_t, 768> dac{};  // 6-bit intensities as loaded
  int64_t copies = 0;              // copies to `screen` so far
  int scene = 0;

  // Takes a present: the screen's 64000 bytes and the DAC's 768, as the platform hands them over.
  void take(const uint8_t* shown_screen, const uint8_t* shown_dac, int64_t copies_so_far, int scene_now) {
    std::copy_n(shown_screen, screen.size(), screen.begin());
    std::copy_n(shown_dac, dac.size(), dac.begin());
    copies = copies_so_far;
    scene = scene_now;
  }
};

struct video_frame {
  int64_t number;
  int64_t start_ns;
  const shown_picture& picture;
  bool same_picture;               // nothing was presented since frame number - 1
  std::span<const int16_t> sound;  // sound_channels values per sample
};

class frame_sampler {
 public:
  using frame_consumer = std::function<void(const video_frame&)>;

  frame_sampler(int fps, int rate, frame_consumer consumer);

  // The picture changes at time t (presents come in time order): the frames that start before t
  // are complete and go out with the picture that stood until now.
  void picture_changed(int64_t t, const shown_picture& picture);

  // Sound mixed straight after the sound already given, from sample 0 at time 0, while the clock
  // reads `now`: the frames that start before now and whose sound is complete go out (no present
  // can change them any more), so that a long hold does not pile frames up.
  void sound_mixed(const int16_t* samples, int count, int64_t now);

  // The show ended at time t: the frames that start before t go out; the video ends there.
  void finish(int64_t t);

  int64_t frames_done() const { return next_frame_; }

 private:
  // Emits the frames that start before t; the sound of each must be mixed, or with
  // `sound_required` false, emitting stops at the first frame whose sound is not.
  void emit_frames_before(int64_t t, bool sound_required);

  int fps_;
  int rate_;
  frame_consumer consumer_;
  shown_picture picture_;
  std::vector<int16_t> sound_;  // mixed sound from sample sound_base_ on
  int64_t sound_base_ = 0;
  int64_t next_frame_ = 0;
  bool presented_ = true;  // something was presented since the last frame went out
};
