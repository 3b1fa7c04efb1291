// The video clock: which picture and which samples each video frame gets.
#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>
#include <vector>

#include "tools/capture/frame_sampler.h"

namespace {

// What a frame carried: the screen's first byte stands for the picture, the sound by its samples.
struct taken_frame {
  int64_t number;
  int64_t start_ns;
  uint8_t picture;
  uint8_t colour;  // the DAC's first byte
  int64_t copies;
  bool same_picture;
  std::vector<int16_t> sound;
};

struct sampler_test : ::testing::Test {
  std::vector<taken_frame> frames;
  frame_sampler sampler{
      35, 44100, [this](const video_frame& f) {
        frames.push_back({f.number, f.start_ns, f.picture.screen[0], f.picture.dac[0], f.picture.copies,
                          f.same_picture, std::vector<int16_t>(f.sound.begin(), f.sound.end())});
      }};

  void present(int64_t t, uint8_t picture, uint8_t colour, int64_t copies) {
    shown_picture p;
    p.screen[0] = picture;
    p.dac[0] = colour;
    p.copies = copies;
    sampler.picture_changed(t, p);
  }

  // Stereo samples numbered from `first`: left holds the number, right its negative.
  void mix(int first, int count) {
    std::vector<int16_t> sound;
    for (int i = first; i < first + count; ++i) {
      sound.push_back(static_cast<int16_t>(i));
      sound.push_back(static_cast<int16_t>(-i));
    }
    sampler.sound_mixed(sound.data(), count, 0);
  }
};

TEST_F(sampler_test, each_frame_shows_the_picture_standing_at_its_start) {
  const int64_t slot = frame_start_ns(1, 35);  // 28571429 ns
  mix(0, 1260 * 8);
  present(0, 1, 0, 0);                      // the cleared screen at the start
  present(slot / 2, 1, 9, 0);               // a palette change between two frame starts
  present(slot, 2, 9, 1);                   // a copy in frame slot 1 belongs to frame 1
  present(frame_start_ns(4, 35), 3, 9, 2);  // a copy after a hold of two frames
  present(frame_start_ns(4, 35), 3, 7, 2);  // a palette change at the same moment still counts
  sampler.finish(frame_start_ns(5, 35) + 1);

  ASSERT_EQ(frames.size(), 6u);
  const uint8_t pictures[] = {1, 2, 2, 2, 3, 3};
  const uint8_t colours[] = {0, 9, 9, 9, 7, 7};
  const int64_t copies[] = {0, 1, 1, 1, 2, 2};
  const bool same[] = {false, false, true, true, false, true};  // a hold repeats the picture unchanged
  for (size_t k = 0; k < frames.size(); ++k) {
    EXPECT_EQ(frames[k].number, static_cast<int64_t>(k));
    EXPECT_EQ(frames[k].start_ns, frame_start_ns(static_cast<int64_t>(k), 35));
    EXPECT_EQ(frames[k].picture, pictures[k]) << k;
    EXPECT_EQ(frames[k].colour, colours[k]) << k;
    EXPECT_EQ(frames[k].copies, copies[k]) << k;
    EXPECT_EQ(frames[k].same_picture, same[k]) << k;
  }
}

TEST_F(sampler_test, the_video_ends_at_the_last_frame_that_starts_before_the_show_ends) {
  mix(0, 1260 * 4);
  sampler.finish(frame_start_ns(3, 35));  // ends exactly as frame 3 would start
  EXPECT_EQ(frames.size(), 3u);
  sampler.finish(frame_start_ns(3, 35) + 1);
  EXPECT_EQ(frames.size(), 4u);
}

TEST_F(sampler_test, each_frame_carries_exactly_the_samples_of_its_own_stretch) {
  struct test_case {
    int rate, fps;
  };
  // 44100 / 35 is 1260 samples a frame; 48000 / 35 and 44100 / 60 are not whole numbers.
  for (const test_case c : {test_case{44100, 35}, test_case{48000, 35}, test_case{44100, 60}}) {
    std::vector<std::vector<int16_t>> sounds;
    frame_sampler s(c.fps, c.rate,
                    [&](const video_frame& f) { sounds.emplace_back(f.sound.begin(), f.sound.end()); });
    std::vector<int16_t> sound;
    for (int i = 0; i < c.rate; ++i)
      sound.insert(sound.end(), {static_cast<int16_t>(i), static_cast<int16_t>(-i)});
    // Sound comes in uneven stretches, as ticks are mixed.
    for (size_t at = 0; at < sound.size(); at += 2 * 777)
      s.sound_mixed(sound.data() + at, static_cast<int>(std::min<size_t>(777, (sound.size() - at) / 2)), 0);
    s.finish(frame_start_ns(c.fps - 1, c.fps) + 1);

    ASSERT_EQ(sounds.size(), static_cast<size_t>(c.fps)) << c.rate << "/" << c.fps;
    int64_t next = 0;
    for (size_t k = 0; k < sounds.size(); ++k) {
      // Frame k begins with the first sample at or after k / fps.
      const int64_t first = (static_cast<int64_t>(k) * c.rate + c.fps - 1) / c.fps;
      ASSERT_EQ(first, next) << k;
      ASSERT_FALSE(sounds[k].empty());
      EXPECT_EQ(sounds[k][0], static_cast<int16_t>(first)) << k;
      EXPECT_EQ(sounds[k][1], static_cast<int16_t>(-first)) << k;
      next = first + static_cast<int64_t>(sounds[k].size()) / 2;
    }
    EXPECT_EQ(next, c.rate);  // together the frames carry every sample, once
  }
}

TEST_F(sampler_test, during_a_hold_frames_go_out_as_their_sound_is_mixed) {
  present(0, 5, 0, 1);
  // The clock stands at frame 10 (no present since): each frame goes out once its sound is mixed.
  const int64_t now = frame_start_ns(10, 35);
  std::vector<int16_t> tick(2 * 630);
  for (int i = 0; i < 7; ++i) sampler.sound_mixed(tick.data(), 630, now);
  EXPECT_EQ(frames.size(), 3u);  // 7 x 630 samples: frames 0 to 2 complete, 3 not yet
  for (int i = 0; i < 30; ++i) sampler.sound_mixed(tick.data(), 630, now);
  EXPECT_EQ(frames.size(), 10u);  // frame 10 starts at `now`: a present then may still change it
  EXPECT_EQ(frames.back().picture, 5);
}

TEST_F(sampler_test, a_frame_whose_sound_is_not_mixed_yet_is_a_fault) {
  mix(0, 1000);
  EXPECT_THROW(sampler.finish(1), std::logic_error);
}

}  // namespace
