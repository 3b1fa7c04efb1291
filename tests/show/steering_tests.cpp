// steering_tests.cpp: the show steered headless, on the painted data file and the fast module: after
// each jump the show goes on exactly as the uninterrupted run does from the target scene's start,
// whether or not it was paused on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "platform/xmp/song_rows.h"
#include "show/steering.h"
#include "tests/show/show_run.h"

namespace zelto {

namespace {

auto seen(const present_record& p) {
  return std::make_tuple(p.time_ns, p.position, p.row, p.scene, p.frame, p.frame_count, p.scene_state,
                         p.badge_x, p.angle_a, p.angle_b, p.angle_c, p.data_offset, p.screen_crc, p.dac_crc);
}

// The presents of the uninterrupted run from scene `scene`'s first one on.
std::vector<present_record> from_scene(const std::vector<present_record>& all, int scene) {
  const auto first =
      std::find_if(all.begin(), all.end(), [scene](const present_record& p) { return p.scene == scene; });
  return {first, all.end()};
}

// What follows one entry into a scene: the presents from the entry's own on.
struct segment {
  int16_t scene;
  std::vector<present_record> presents;
  int calls = 0;  // commands asked for since the entry
};

void expect_as_uninterrupted(const segment& s, const std::vector<present_record>& all) {
  SCOPED_TRACE("after entering scene " + std::to_string(s.scene));
  ASSERT_GE(s.presents.size(), 2u);
  const std::vector<present_record> expected = from_scene(all, s.scene);
  // The entry shows what the window showed when the scene began: the last present before it.
  const auto before = all.begin() + static_cast<ptrdiff_t>(all.size() - expected.size()) - 1;
  EXPECT_EQ(s.presents.front().screen_crc, before->screen_crc);
  EXPECT_EQ(s.presents.front().dac_crc, before->dac_crc);
  ASSERT_LE(s.presents.size() - 1, expected.size());
  for (size_t i = 1; i < s.presents.size(); ++i)
    ASSERT_EQ(seen(s.presents[i]), seen(expected[i - 1])) << "present " << i;
}

TEST(steering, jumps_land_on_the_uninterrupted_runs_frames_and_pauses_keep_them) {
  const show_run whole = play_show(ZELTO_DATA_FILE, {}, {}, ZELTO_FAST_MODULE_FILE);
  ASSERT_EQ(whole.status, 0);

  std::vector<segment> segments;
  show_steering steering;
  steering.first_scene = 1;
  const song_rows_result song = scan_song_rows(ZELTO_FAST_MODULE_FILE, 44100);
  for (const song_row_start& row : song.rows) steering.song.push_back({row.time_ns, row.position, row.row});
  steering.song_end_ns = song.end_ns;
  int16_t going_to = 1;
  steering.seek_music = [&](int64_t time_ns) {
    segments.push_back({going_to, {}});
    headless_seek_music(time_ns);
  };
  int held = 0;
  steering.hold_music = [&](bool h) { held += h ? 1 : -1; };
  int64_t paused_at_ns = -1;
  size_t presents_at_pause = 0;
  int paused_polls = 0;
  const auto jump = [&](int16_t scene) {
    going_to = scene;
    return show_command{show_command::kind::go_to_scene, scene};
  };
  const show_command pause{show_command::kind::pause_or_resume};
  steering.take_command = [&](bool paused) -> std::optional<show_command> {
    segment& s = segments.back();
    if (paused) {
      // Nothing moves while paused: no present, no time.
      if (paused_polls++ == 0) {
        paused_at_ns = headless_time_ns();
        presents_at_pause = s.presents.size();
      }
      EXPECT_EQ(headless_time_ns(), paused_at_ns);
      EXPECT_EQ(s.presents.size(), presents_at_pause);
      if (paused_polls < 4) return std::nullopt;
      paused_polls = 0;
      // Paused in scene 3: on to scene 8, still paused; paused after that jump: at 8's first picture.
      if (s.scene == 3) return jump(8);
      if (s.scene == 8) {
        // Paused again on the target's first frame: its first drawn frame is the last present.
        EXPECT_EQ(s.presents.back().scene, 8);
        EXPECT_TRUE(s.presents.back().new_frame);
        EXPECT_EQ(std::count_if(s.presents.begin() + 1, s.presents.end(),
                                [](const present_record& p) { return p.new_frame; }),
                  1);
      }
      return pause;
    }
    ++s.calls;
    if (s.scene == 1 && s.calls == 20) return jump(7);
    if (s.scene == 7 && s.calls == 30) return pause;
    if (s.scene == 7 && s.calls == 60) return jump(3);
    if (s.scene == 3 && s.calls == 40) return pause;
    if (s.scene == 8 && s.calls == 50) return jump(2);
    return std::nullopt;
  };

  const show_run steered_run = play_show(
      ZELTO_DATA_FILE, {},
      [&](const present_record& p, const uint8_t*, const uint8_t*) {
        if (!segments.empty()) segments.back().presents.push_back(p);
      },
      ZELTO_FAST_MODULE_FILE, show_repeat::once, &steering);
  EXPECT_EQ(steered_run.status, 0) << steered_run.out;
  EXPECT_EQ(steered_run.out, sign_off) << "failures inside the run show here";
  EXPECT_EQ(held, 0);
  std::vector<int16_t> scenes;
  for (const segment& s : segments) scenes.push_back(s.scene);
  ASSERT_EQ(scenes, (std::vector<int16_t>{1, 7, 3, 8, 2}));
  for (const segment& s : segments) expect_as_uninterrupted(s, whole.presents);
  // The last jump plays on to the show's end.
  EXPECT_EQ(segments.back().presents.size() - 1, from_scene(whole.presents, 2).size());
}

}  // namespace

}  // namespace zelto
