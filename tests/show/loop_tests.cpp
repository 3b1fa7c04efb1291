// The show played over and over (show_repeat::until_stopped) with the fast module as libxmp mixes it:
// each pass shows the first one's frames, and a stop in a later pass ends with one normal shutdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "show/demo_main.h"
#include "tests/show/show_run.h"

namespace zelto {

namespace {

using log_t = std::vector<std::string>;

const log_t start_up = {"music_set_defaults", "music_config_screen", "music_init",   "music_load_module",
                        "music_play_module",  "open_display",        "take_keyboard"};
const log_t start_again = {"music_stop_module", "music_play_module"};
const log_t shutdown = {"release_keyboard", "close_display", "music_stop_module", "music_free_module",
                        "music_close"};

// What a present shows and where the show stood when it came.
auto seen(const present_record& p) {
  return std::make_tuple(p.time_ns, p.position, p.row, p.scene, p.frame, p.frame_count, p.scene_state,
                         p.data_offset, p.screen_crc, p.dac_crc);
}

bool same_presents(const std::vector<present_record>& a, const std::vector<present_record>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const present_record& x, const present_record& y) { return seen(x) == seen(y); });
}

// The presents of each pass. Every pass starts the music, and so the clock, again: a present earlier
// than the one before it opens a new pass. `on_new_pass(n)` is called at the first present of pass n.
struct passes_seen {
  std::vector<std::vector<present_record>> passes;
  int64_t last_time_ns = -1;

  template <typename OnNewPass>
  void add(const present_record& p, OnNewPass on_new_pass) {
    if (passes.empty() || p.time_ns < last_time_ns) {
      passes.emplace_back();
      on_new_pass(static_cast<int>(passes.size()));
    }
    passes.back().push_back(p);
    last_time_ns = p.time_ns;
  }
};

log_t concat(std::initializer_list<log_t> parts) {
  log_t all;
  for (const log_t& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(loop, each_pass_shows_the_first_pass_frame_for_frame) {
  passes_seen seen_so_far;
  const show_run run = play_show(
      ZELTO_DATA_FILE, {},
      [&](const present_record& p, const uint8_t*, const uint8_t*) {
        // Two whole passes, then a stop as the third begins.
        seen_so_far.add(p, [](int pass) {
          if (pass == 3) headless_stop_at(0);
        });
      },
      ZELTO_FAST_MODULE_FILE, show_repeat::until_stopped);

  ASSERT_EQ(seen_so_far.passes.size(), 3u);
  const std::vector<present_record>& first = seen_so_far.passes[0];
  // The whole show: its last scene, and the data file read to its end.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.back().scene, 8);
  EXPECT_EQ(first.back().data_offset, static_cast<long>(std::filesystem::file_size(ZELTO_DATA_FILE)));
  EXPECT_TRUE(same_presents(seen_so_far.passes[1], first));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, sign_off);
  EXPECT_EQ(headless_log(), concat({start_up, start_again, start_again, shutdown}));
}

TEST(loop, stop_in_the_second_pass_ends_with_the_normal_shutdown_and_one_sign_off) {
  constexpr int64_t stop_ns = 6'000'000'000;  // in the middle of the fast module's show
  passes_seen seen_so_far;
  const show_run run = play_show(
      ZELTO_DATA_FILE, {},
      [&](const present_record& p, const uint8_t*, const uint8_t*) {
        seen_so_far.add(p, [](int pass) {
          if (pass == 2) headless_stop_at(stop_ns);
        });
      },
      ZELTO_FAST_MODULE_FILE, show_repeat::until_stopped);

  ASSERT_EQ(seen_so_far.passes.size(), 2u);
  const std::vector<present_record>& first = seen_so_far.passes[0];
  const std::vector<present_record>& second = seen_so_far.passes[1];
  ASSERT_LT(second.size(), first.size());
  EXPECT_TRUE(same_presents(second, {first.begin(), first.begin() + static_cast<ptrdiff_t>(second.size())}));
  EXPECT_GT(second.back().time_ns, stop_ns - 100'000'000);
  EXPECT_LE(second.back().time_ns, stop_ns);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, sign_off);
  EXPECT_EQ(headless_log(), concat({start_up, start_again, shutdown}));
}

}  // namespace

}  // namespace zelto
