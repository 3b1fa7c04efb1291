// The whole show on the headless platform with a synthetic data file and scripted music: where each scene
// begins and ends, what it reads, what it shows between its frames, and the motions tied to frame counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

#include "display/display_state.h"
#include "display/page.h"
#include "geometry/object_store.h"
#include "geometry/view.h"
#include "raster/span_tables.h"
#include "raster/sprites.h"
#include "raster/textured_triangle.h"
#include "show/demo_main.h"
#include "show/memory_blocks.h"
#include "show/music_sync.h"
#include "show/script_state.h"
#include "tests/show/show_run.h"
#include "tests/show/synthetic_data.h"

namespace zelto {

namespace {

namespace fs = std::filesystem;

constexpr int64_t ms = 1'000'000;
// One frame slot of the show's pacing.
constexpr int64_t slot_ns = 1'000'000'000 / 35 + 1;

// The time at which position p starts in a scripted song.
int64_t position_start(const std::vector<headless_row_start>& song, int16_t p) {
  return std::find_if(song.begin(), song.end(), [p](const headless_row_start& r) { return r.position >= p; })
      ->time_ns;
}

class scene_script_test : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("zelto-script-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    write_file(folder / "zelto.dat", synthetic_data());
  }
  void TearDown() override { fs::remove_all(folder); }

  show_run play(std::vector<headless_row_start> song, const present_inspector& inspect = {}) {
    return play_show(folder / "zelto.dat", std::move(song), inspect);
  }

  fs::path folder;
  // A quick song: each position lasts 640 ms, some 22 frames.
  const std::vector<headless_row_start> quick_song = song_with_rows({10 * ms});
  // The pace of a real song: each position lasts 7.68 s, some 270 frames.
  const std::vector<headless_row_start> steady_song = song_with_rows({120 * ms});
};

TEST_F(scene_script_test, reads_each_chunk_when_its_scene_starts_and_the_whole_file_by_scene_eight) {
  const show_run run = play(quick_song);
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "Haldorn - Vimmelkoor...");
  // Bytes read when each 3D scene shows its first frame: the chunks its set-up reads, no more.
  const struct {
    int scene;
    int32_t read;
  } firsts[] = {{3, chunk_offset(6)},  {4, chunk_offset(8)},  {5, chunk_offset(8)},
                {6, chunk_offset(10)}, {7, chunk_offset(16)}, {8, data_file_size}};
  for (const auto& f : firsts) {
    const std::vector<present_record> frames = run.frames_of(f.scene);
    ASSERT_FALSE(frames.empty()) << f.scene;
    EXPECT_EQ(frames.front().data_offset, f.read) << "scene " << f.scene;
    EXPECT_EQ(frames.back().data_offset, f.read) << "scene " << f.scene;
  }
  // The two pictures go on the screen with their own chunks read and the next one not begun.
  for (const int picture : {2, 4}) {
    const uint32_t crc = crc_of(chunk_bytes(picture).data(), page_size);
    const auto shown = std::find_if(run.presents.begin(), run.presents.end(),
                                    [crc](const present_record& p) { return p.screen_crc == crc; });
    ASSERT_NE(shown, run.presents.end());
    EXPECT_EQ(shown->data_offset, chunk_offset(picture + 1));
  }
}

TEST_F(scene_script_test, each_scene_begins_and_ends_at_its_point_in_the_music) {
  for (const auto& song : {quick_song, steady_song}) {
    const show_run run = play(song);
    // Scenes 3 and 4 poll after the copy, so a frame's own present shows what it read; scenes 5 to 8 poll
    // first thing, at the time of the frame before.
    const struct {
      int scene;
      int16_t begins, ends;
      bool polls_first;
    } scenes[] = {{3, 4, 5, false},  {4, 6, 7, false},  {5, 7, 10, true},
                  {6, 10, 13, true}, {7, 13, 17, true}, {8, 17, 19, true}};
    for (const auto& s : scenes) {
      SCOPED_TRACE(s.scene);
      const std::vector<present_record> frames = run.frames_of(s.scene);
      ASSERT_GE(frames.size(), 3u);
      EXPECT_EQ(frames.front().position, s.begins);
      const size_t from = s.polls_first ? 1 : 0;
      for (size_t k = from; k < frames.size(); ++k) {
        const int16_t read = s.polls_first ? frames[k - 1].position : frames[k].position;
        // The finale also ends on its own after frame 534.
        const bool ends = read >= s.ends || (s.scene == 8 && frames[k].frame_count == 534);
        EXPECT_EQ(ends, k + 1 == frames.size()) << "frame " << k << " read " << read;
      }
    }
    // A scene follows the last frame of the one before with no wait.
    const std::vector<present_record> frames = run.frames();
    for (size_t k = 1; k < frames.size(); ++k) {
      if (frames[k].scene != frames[k - 1].scene && frames[k - 1].scene >= 4) {
        EXPECT_LT(frames[k].time_ns - frames[k - 1].time_ns, 4 * slot_ns) << "scene " << frames[k].scene;
      }
    }
  }
}

TEST_F(scene_script_test, the_screen_holds_still_during_positions_eight_and_eleven) {
  for (const auto& song : {quick_song, steady_song}) {
    const show_run run = play(song);
    for (const int16_t p : {int16_t{8}, int16_t{11}}) {
      // A frame drawn from the last reading before the position may still take the position's first slot.
      const int64_t from = position_start(song, p) + slot_ns;
      const int64_t to = position_start(song, static_cast<int16_t>(p + 1));
      for (const present_record& r : run.presents)
        EXPECT_FALSE(r.time_ns > from && r.time_ns < to)
            << "present at " << r.time_ns << " in position " << p;
      // Frames go on in the next position.
      EXPECT_TRUE(std::any_of(run.presents.begin(), run.presents.end(),
                              [&](const present_record& r) { return r.new_frame && r.position == p + 1; }));
    }
  }
}

TEST_F(scene_script_test, a_scene_that_starts_past_its_end_point_draws_one_frame) {
  // Rows of 0.1 ms: every point in the music has passed by the time a scene draws its first frame.
  const show_run run = play(song_with_rows({100'000}));
  for (int scene = 3; scene <= 8; ++scene) EXPECT_EQ(run.frames_of(scene).size(), 1u) << scene;
  EXPECT_EQ(run.out, "Haldorn - Vimmelkoor...");
}

TEST_F(scene_script_test, a_hold_that_ends_past_the_scenes_end_point_ends_the_scene) {
  // The song jumps from position 8 to 10 and from 11 to 13: the frame drawn after each hold is the scene's
  // last.
  std::vector<headless_row_start> song = quick_song;
  song.erase(std::remove_if(song.begin(), song.end(),
                            [](const headless_row_start& r) { return r.position == 9 || r.position == 12; }),
             song.end());
  const show_run run = play(song);
  for (const int scene : {5, 6}) {
    const std::vector<present_record> frames = run.frames_of(scene);
    ASSERT_GE(frames.size(), 2u) << scene;
    EXPECT_EQ(frames.back().position, scene == 5 ? 10 : 13) << scene;
    const int16_t hold = scene == 5 ? 8 : 11;
    EXPECT_LE(frames[frames.size() - 2].time_ns, position_start(song, hold) + slot_ns) << scene;
  }
}

TEST_F(scene_script_test, the_orbit_runs_on_from_the_gouraud_scene_into_the_environment_mapped_one) {
  const show_run run = play(quick_song);
  const std::vector<present_record> gouraud = run.frames_of(3);
  const std::vector<present_record> mapped = run.frames_of(4);
  ASSERT_FALSE(gouraud.empty());
  ASSERT_FALSE(mapped.empty());
  EXPECT_EQ(gouraud.front().angle_a, 3);
  EXPECT_EQ(gouraud.front().angle_b, 4);
  EXPECT_EQ(gouraud.front().angle_c, 273);
  const present_record& last = gouraud.back();
  EXPECT_EQ(mapped.front().angle_a, (last.angle_a + 3) % 360);
  EXPECT_EQ(mapped.front().angle_b, (last.angle_b + 4) % 360);
  EXPECT_EQ(mapped.front().angle_c, (last.angle_c + 3) % 360);
}

// The value of one copy's offset in frame j: the copies start at -960, -660, -360 and -60 and come 40 nearer
// a frame while they are not past 200; then each jumps to -1000 and runs the grid -1000, -960, ..., 200.
int16_t expected_offset(int copy, int j) {
  const int start[] = {-960, -660, -360, -60};
  const int before_jump = (200 - start[copy]) / 40 + 1;
  if (j < before_jump) return static_cast<int16_t>(start[copy] + 40 * j);
  return static_cast<int16_t>(-1000 + 40 * ((j - before_jump) % 31));
}

TEST_F(scene_script_test, copy_offsets_run_their_cycles) {
  const show_run run = play(steady_song);
  const std::vector<present_record> frames = run.frames_of(5);
  ASSERT_GE(frames.size(), 100u);
  // The values the show's description lists.
  EXPECT_EQ(expected_offset(0, 29), 200);
  EXPECT_EQ(expected_offset(0, 30), -1000);
  EXPECT_EQ(expected_offset(1, 21), 180);
  EXPECT_EQ(expected_offset(1, 22), -1000);
  EXPECT_EQ(expected_offset(3, 6), 180);
  EXPECT_EQ(expected_offset(3, 7), -1000);
  for (size_t j = 0; j < frames.size(); ++j)
    for (int k = 0; k < 4; ++k)
      ASSERT_EQ(frames[j].copy_offsets[k], expected_offset(k, static_cast<int>(j)))
          << "copy " << k << " frame " << j;
}

// Whether the screen shows the logo: every opaque logo pixel at its place from (40, 10).
bool shows_logo(const uint8_t* shown) {
  static const std::vector<uint8_t> logo = chunk_bytes(9);
  for (int i = 0; i < logo_height; ++i)
    for (int j = 0; j < logo_width; ++j) {
      const uint8_t b = logo[static_cast<size_t>(i * logo_width + j)];
      if (b != 255 && shown[(10 + i) * page_width + 40 + j] != b) return false;
    }
  return true;
}

// A quick song in which position 11 starts at row 50, as after a pattern break.
std::vector<headless_row_start> song_breaking_into_row_50() {
  std::vector<headless_row_start> song = song_with_rows({10 * ms});
  song.erase(std::remove_if(song.begin(), song.end(),
                            [](const headless_row_start& r) { return r.position == 11 && r.row < 50; }),
             song.end());
  return song;
}

TEST_F(scene_script_test,
       the_logo_appears_at_frame_one_hundred_or_at_the_first_reading_of_row_46_after_position_11) {
  const struct {
    const char* name;
    std::vector<headless_row_start> song;
    int16_t phase;          // the phase in which the logo first shows
    bool read_before_hold;  // the qualifying reading is the one that started the hold of position 11
  } cases[] = {{"steady", steady_song, 1, false},
               {"quick", quick_song, 2, false},
               {"break into row 50", song_breaking_into_row_50(), 2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<bool> logo;
    const show_run run = play(c.song, [&](const present_record& p, const uint8_t* shown, const uint8_t*) {
      if (p.new_frame && p.scene == 6) logo.push_back(shows_logo(shown));
    });
    const std::vector<present_record> frames = run.frames_of(6);
    ASSERT_EQ(frames.size(), logo.size());
    const size_t first = static_cast<size_t>(std::find(logo.begin(), logo.end(), true) - logo.begin());
    ASSERT_LT(first, logo.size());
    ASSERT_GE(first, 2u);
    // Once shown, the logo stays.
    EXPECT_TRUE(
        std::all_of(logo.begin() + static_cast<ptrdiff_t>(first), logo.end(), [](bool b) { return b; }));
    const present_record& at = frames[first];
    EXPECT_EQ(at.scene_state, c.phase);
    if (c.phase == 1) {
      EXPECT_EQ(at.frame_count, 100);
      continue;
    }
    // Earlier than frame 100: the frame read the music at the present of the frame before, and that
    // reading was the first with position 11 or more and row 46 or more.
    EXPECT_LT(at.frame_count, 100);
    const present_record& read = frames[first - 1];
    const present_record& read_before = frames[first - 2];
    EXPECT_GE(read.position, 11);
    EXPECT_GE(read.row, 46);
    EXPECT_FALSE(read_before.position >= 11 && read_before.row >= 46);
    // A reading in position 11 holds the frame until position 12; its row still counts.
    EXPECT_EQ(read.position == 11, c.read_before_hold);
    if (c.read_before_hold) {
      EXPECT_GE(at.position, 12);
    }
  }
}

TEST_F(scene_script_test, the_badge_slides_in_from_the_first_frame_that_reads_position_14_and_stops_at_two) {
  const std::vector<uint8_t> badge = chunk_bytes(15);
  int wrong_pixels = 0;
  const show_run run = play(steady_song, [&](const present_record& p, const uint8_t* shown, const uint8_t*) {
    if (!p.new_frame || p.scene != 7) return;
    // The badge covers whatever is under it, in the backdrop's colours.
    for (int i = 0; i < badge_height; ++i)
      for (int j = std::max(0, -p.badge_x); j < badge_width; ++j)
        if (shown[(2 + i) * page_width + p.badge_x + j] !=
            static_cast<uint8_t>(badge[i * badge_width + j] + 192))
          ++wrong_pixels;
  });
  EXPECT_EQ(wrong_pixels, 0);
  const std::vector<present_record> frames = run.frames_of(7);
  size_t first = 0;
  while (first + 1 < frames.size() && frames[first].position < 14) ++first;
  // Frame first + 1 is the first to read position 14: it reads at the time of frame first's present.
  const size_t moves = first + 1;
  ASSERT_LT(moves + 40, frames.size());
  for (size_t k = 0; k < frames.size(); ++k) {
    const int expected = k < moves ? -64 : std::min(-64 + 2 * static_cast<int>(k - moves + 1), 2);
    ASSERT_EQ(frames[k].badge_x, expected) << "frame " << k;
  }
  EXPECT_EQ(frames[moves + 32].badge_x, 2);
  EXPECT_EQ(frames[moves + 31].badge_x, 0);
}

TEST_F(scene_script_test, the_finale_stops_at_frame_535_when_the_music_is_slow_and_holds_until_position_20) {
  // Quick until the finale, then rows of 200 ms: positions 17 and 18 last 25.6 s, longer than 534 frames.
  std::vector<int64_t> rows(17, 10 * ms);
  rows.push_back(200 * ms);
  const std::vector<headless_row_start> slow_end = song_with_rows(rows);
  const show_run run = play(slow_end);
  const std::vector<present_record> finale = run.frames_of(8);
  ASSERT_EQ(finale.size(), 534u);
  EXPECT_EQ(finale.back().frame_count, 534);
  EXPECT_LT(finale.back().position, 19);
  // Nothing changes after it until the show ends, at position 20.
  const auto last = std::find_if(run.presents.begin(), run.presents.end(),
                                 [&](const present_record& p) { return p.frame == finale.back().frame; });
  for (auto p = last; p != run.presents.end(); ++p) EXPECT_EQ(p->screen_crc, finale.back().screen_crc);
  EXPECT_GE(headless_time_ns(), position_start(slow_end, 20));
  EXPECT_EQ(run.out, "Haldorn - Vimmelkoor...");

  // With quicker music the finale ends on position 19, well before its 535th frame.
  const std::vector<present_record> quick = play(quick_song).frames_of(8);
  ASSERT_FALSE(quick.empty());
  EXPECT_LT(quick.back().frame_count, 100);
  EXPECT_EQ(quick.back().position, 19);
}

TEST_F(scene_script_test, pictures_hold_until_their_point_and_show_the_next_scenes_colours_between_scenes) {
  const show_run run = play(quick_song);
  const std::vector<present_record>& all = run.presents;
  const auto crc_of_chunk = [](int n) {
    return crc_of(chunk_bytes(n).data(), static_cast<size_t>(chunk_size(n)));
  };
  // Index of the first present for which `is` holds.
  const auto first_where = [&](auto is) {
    return static_cast<size_t>(std::find_if(all.begin(), all.end(), is) - all.begin());
  };
  const size_t first_picture =
      first_where([&](const present_record& p) { return p.screen_crc == crc_of_chunk(2); });
  const size_t second_picture =
      first_where([&](const present_record& p) { return p.screen_crc == crc_of_chunk(4); });
  const size_t gouraud = first_where([](const present_record& p) { return p.new_frame && p.scene == 3; });
  const size_t mapped = first_where([](const present_record& p) { return p.new_frame && p.scene == 4; });
  ASSERT_LT(first_picture, second_picture);
  ASSERT_LT(second_picture, gouraud);
  ASSERT_LT(gouraud, mapped);

  // Each picture goes on the screen in its colours and stays until its point in the music.
  EXPECT_EQ(all[first_picture].dac_crc, crc_of_chunk(1));
  const headless_row_start point = reading_at(quick_song, all[second_picture].time_ns);
  EXPECT_TRUE(point.position > 1 || (point.position == 1 && point.row >= 32));
  EXPECT_EQ(all[second_picture].dac_crc, crc_of_chunk(3));
  // The second picture takes the Gouraud scene's colours at position 4 and keeps them until scene 3 draws.
  for (size_t k = second_picture; k < gouraud; ++k) {
    EXPECT_EQ(all[k].screen_crc, crc_of_chunk(4));
    EXPECT_EQ(all[k].dac_crc, all[k].position < 4 ? crc_of_chunk(3) : crc_of_chunk(5)) << all[k].time_ns;
  }
  EXPECT_EQ(all[gouraud - 1].dac_crc, crc_of_chunk(5));
  EXPECT_EQ(all[gouraud].dac_crc, crc_of_chunk(5));

  // Scene 3's last frame takes chunk 6's colours at once and stays until position 6.
  const present_record last_gouraud = run.frames_of(3).back();
  ASSERT_LT(gouraud, mapped - 1);
  for (size_t k = mapped - 1; all[k].frame == last_gouraud.frame && !all[k].new_frame; --k) {
    EXPECT_EQ(all[k].screen_crc, last_gouraud.screen_crc);
    EXPECT_EQ(all[k].dac_crc, crc_of_chunk(6));
  }
  EXPECT_FALSE(all[mapped - 1].new_frame);
  EXPECT_EQ(all[mapped - 1].time_ns, last_gouraud.time_ns);
  EXPECT_GE(all[mapped].position, 6);
  EXPECT_EQ(all[mapped].dac_crc, crc_of_chunk(6));
}

TEST_F(scene_script_test, a_truncated_data_file_plays_on_with_255_for_every_missing_byte) {
  for (const int32_t size : {0, 250000}) {
    SCOPED_TRACE(size);
    write_file(folder / "zelto.dat", synthetic_data(size));
    std::vector<uint8_t> texture, backdrop, badge;
    const show_run run = play(quick_song, [&](const present_record& p, const uint8_t* shown, const uint8_t*) {
      if (p.scene != 7 || !texture.empty()) return;
      // Before its first frame, scene 7 shows its backdrop alone.
      if (!p.new_frame) {
        backdrop.assign(shown, shown + page_size);
        return;
      }
      texture.assign(pictures.texture_map, pictures.texture_map + 65536);
      badge.assign(pictures.badge_sprite, pictures.badge_sprite + badge_width * badge_height);
    });
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Haldorn - Vimmelkoor...");
    ASSERT_FALSE(run.frames_of(8).empty());
    EXPECT_EQ(run.frames_of(8).back().data_offset, size);
    // Chunk 11 starts at 210944: what the file holds of it, then 255; the last texel is never loaded.
    ASSERT_EQ(texture.size(), 65536u);
    const std::vector<uint8_t> chunk = chunk_bytes(11);
    const int32_t present = std::max(0, size - chunk_offset(11));
    for (int32_t i = 0; i < 65535; ++i)
      ASSERT_EQ(texture[static_cast<size_t>(i)], i < present ? chunk[static_cast<size_t>(i)] : 255) << i;
    EXPECT_EQ(texture[65535], 0);
    // 255 plus 192 wraps to 191.
    EXPECT_TRUE(std::all_of(backdrop.begin(), backdrop.end(), [](uint8_t b) { return b == 191; }));
    EXPECT_TRUE(std::all_of(badge.begin(), badge.end(), [](uint8_t b) { return b == 191; }));
  }
}

// Every byte of a state struct made garbage, as a reset that missed it would leave it.
template <typename state>
void scribble(state& s) {
  static_assert(std::is_trivially_copyable_v<state>);
  std::memset(static_cast<void*>(&s), 0xa5, sizeof s);
}

// The show played again in the same process starts as the program does, whatever the last run left in
// the core's state: every present of the second run shows the same picture and colours at the same time
// as the first.
TEST_F(scene_script_test, plays_the_same_again_after_garbage_in_every_state_struct) {
  const show_run first = play(steady_song);
  scribble(store);
  scribble(view);
  scribble(spans);
  scribble(pictures);
  scribble(display);
  scribble(script);
  scribble(blocks);
  scribble(music_sync);
  const show_run second = play(steady_song);
  ASSERT_EQ(first.status, 0);
  ASSERT_EQ(second.status, 0);
  ASSERT_FALSE(first.frames_of(8).empty());
  ASSERT_EQ(first.presents.size(), second.presents.size());
  for (size_t k = 0; k < first.presents.size(); ++k) {
    const present_record& a = first.presents[k];
    const present_record& b = second.presents[k];
    ASSERT_EQ(a.time_ns, b.time_ns) << k;
    ASSERT_EQ(a.frame, b.frame) << k;
    ASSERT_EQ(a.screen_crc, b.screen_crc) << "present " << k << ", scene " << a.scene;
    ASSERT_EQ(a.dac_crc, b.dac_crc) << "present " << k << ", scene " << a.scene;
  }
}

}  // namespace

}  // namespace zelto
