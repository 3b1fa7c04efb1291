// The composed song as the show needs it: 21 order positions of 64 rows played straight through
// at a fixed pace, in A minor, the same bytes on every build, and a fast variant of the same rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "tests/music/music_files.h"
#include "tests/music/s3m_reader.h"
#include "tools/compose/parts.h"
#include "tools/compose/s3m_writer.h"
#include "tools/compose/score.h"

namespace {

constexpr uint8_t end_marker = 255;

TEST(song, runs_order_positions_zero_to_twenty_on_patterns_of_sixty_four_rows) {
  module_summary s;
  ASSERT_EQ(read_module_summary(song_path(), s), "");
  ASSERT_EQ(s.order_patterns.size(), 22u);  // 21 positions and the end marker
  EXPECT_EQ(s.order_patterns.back(), end_marker);
  for (int p = 0; p < song_positions_played; ++p)
    EXPECT_LT(s.order_patterns[static_cast<size_t>(p)], static_cast<int>(s.pattern_rows.size())) << p;
  for (int rows : s.pattern_rows) EXPECT_EQ(rows, rows_per_pattern);
  EXPECT_EQ(s.title, "Vimmelkoor");
  EXPECT_EQ(s.channels, 15);
  EXPECT_EQ(s.instruments, 16);
}

TEST(song, lasts_between_140_and_170_seconds) {
  module_summary s;
  ASSERT_EQ(read_module_summary(song_path(), s), "");
  EXPECT_GE(s.duration_ms, 140000);
  EXPECT_LE(s.duration_ms, 170000);
  EXPECT_NEAR(static_cast<double>(s.duration_ms),
              song_positions_played * rows_per_pattern * row_seconds * 1000, 5);
  const module_rendering& sound = song_rendering();
  EXPECT_NEAR(static_cast<double>(sound.pcm.size() / 2) / test_sample_rate,
              static_cast<double>(s.duration_ms) / 1000.0, 0.02);
}

// Every row of every position in order, each 0.12 s after the last: nothing jumps, breaks or
// changes the pace, so the show's music points fall where they are written.
TEST(song, plays_every_row_in_order_at_a_fixed_pace) {
  const std::vector<module_row_start>& rows = song_rendering().rows;
  ASSERT_EQ(rows.size(), static_cast<size_t>(song_positions_played * rows_per_pattern));
  for (size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].position, static_cast<int>(i) / rows_per_pattern) << i;
    ASSERT_EQ(rows[i].row, static_cast<int>(i) % rows_per_pattern) << i;
    ASSERT_NEAR(static_cast<double>(rows[i].frame) / test_sample_rate, static_cast<double>(i) * row_seconds,
                0.001)
        << "position " << rows[i].position << " row " << rows[i].row;
  }
  struct music_point {
    int position, row;
    double seconds;
  };
  const music_point points[] = {{1, 32, 11.52}, {4, 0, 30.72},   {8, 0, 61.44},   {9, 0, 69.12},
                                {11, 0, 84.48}, {12, 46, 97.68}, {14, 0, 107.52}, {20, 0, 153.6}};
  for (const music_point& m : points) {
    const module_row_start& r = rows[static_cast<size_t>(m.position * rows_per_pattern + m.row)];
    EXPECT_NEAR(static_cast<double>(r.frame) / test_sample_rate, m.seconds, 0.001)
        << m.position << "," << m.row;
  }
}

TEST(song, has_no_jump_break_or_pace_change_before_position_twenty) {
  const read_module m = read_s3m(read_file_bytes(song_path()));
  constexpr uint8_t speed = 'A' - 'A' + 1, jump = 'B' - 'A' + 1, pattern_break = 'C' - 'A' + 1,
                    tempo = 'T' - 'A' + 1;
  for (int p = 0; p < 20; ++p)
    for (const read_event& e : m.patterns[m.orders[static_cast<size_t>(p)]])
      EXPECT_TRUE(e.command != jump && e.command != pattern_break && e.command != speed && e.command != tempo)
          << "position " << p << " row " << e.row << " channel " << e.channel;
}

TEST(song, uses_the_tracker_effects_of_its_style_and_no_others) {
  const read_module m = read_s3m(read_file_bytes(song_path()));
  std::set<char> used;
  for (const auto& pattern : m.patterns)
    for (const read_event& e : pattern)
      if (e.command != 0) used.insert(static_cast<char>('A' + e.command - 1));
  EXPECT_EQ(used, (std::set<char>{'D', 'G', 'H', 'J', 'Q'}));
}

// The beat lands with the first 3D frame: kick, snare and bass are silent in the intro (positions 0 to 3)
// and all three strike on position 4's first row.
TEST(song, brings_kick_snare_and_bass_in_together_at_position_four) {
  const s3m_module song = compose_song();
  for (int channel : {ch_kick, ch_snare, ch_bass, ch_kick_twin, ch_snare_twin, ch_bass_twin}) {
    for (int p = 0; p < 4; ++p)
      for (int row = 0; row < s3m_rows; ++row)
        EXPECT_GE(song.patterns[song.orders[static_cast<size_t>(p)]][static_cast<size_t>(row)]
                               [static_cast<size_t>(channel)]
                                   .note,
                  s3m_note_off)
            << "channel " << channel << " position " << p << " row " << row;
    EXPECT_LT(song.patterns[song.orders[4]][0][static_cast<size_t>(channel)].note, s3m_note_off)
        << "channel " << channel;
  }
}

// No channel sits more than 8 dB off the middle (pan 5 puts 176 parts on one side and 80 on the other), and
// each twin plays its part's every event with its own instrument, across the middle from it, so the part
// is centred.
TEST(song, keeps_every_channel_near_the_middle_and_its_twinned_parts_centred) {
  const s3m_module song = compose_song();
  ASSERT_EQ(song.channel_pans.size(), static_cast<size_t>(channel_count));
  for (size_t c = 0; c < song.channel_pans.size(); ++c) {
    const int offset = std::abs(song.channel_pans[c] * 16 - 128);
    EXPECT_LE(20 * std::log10((128.0 + offset) / (128.0 - offset)), 8) << "channel " << c;
  }
  for (const stereo_twin& pair : stereo_twins) {
    EXPECT_EQ(song.channel_pans[static_cast<size_t>(pair.channel)] +
                  song.channel_pans[static_cast<size_t>(pair.twin)],
              16)
        << "channel " << pair.channel;
    int notes = 0;
    for (const s3m_pattern& pattern : song.patterns)
      for (const s3m_row& row : pattern) {
        s3m_event part = row[static_cast<size_t>(pair.channel)];
        notes += part.note < s3m_note_off ? 1 : 0;
        if (part.instrument == pair.instrument) part.instrument = pair.twin_instrument;
        EXPECT_EQ(row[static_cast<size_t>(pair.twin)], part) << "channel " << pair.channel;
      }
    EXPECT_GT(notes, 0) << "channel " << pair.channel;
  }
}

TEST(song, keeps_its_notes_in_a_minor) {
  const s3m_module song = compose_song();
  const std::set<int> a_minor = {9, 11, 0, 2, 4, 5, 7, 8};  // A B C D E F G, and G# leading back to A
  for (size_t p = 0; p < song.patterns.size(); ++p)
    for (int row = 0; row < s3m_rows; ++row)
      for (int channel : {ch_bass, ch_pad_low, ch_pad_mid, ch_pad_high, ch_lead, ch_arp, ch_bell,
                          ch_bass_twin, ch_lead_twin}) {
        const uint8_t note = song.patterns[p][static_cast<size_t>(row)][static_cast<size_t>(channel)].note;
        if (note < s3m_note_off) {
          EXPECT_TRUE(a_minor.count(note & 15)) << "pattern " << p << " row " << row;
        }
      }
}

TEST(module_render, stops_when_the_given_position_starts) {
  module_rendering part;
  ASSERT_EQ(render_module(song_path(), test_sample_rate, part, 4), "");
  ASSERT_EQ(part.rows.size(), static_cast<size_t>(4 * rows_per_pattern));
  EXPECT_EQ(part.rows.back().position, 3);
  EXPECT_EQ(part.rows.back().row, 63);
  EXPECT_NEAR(static_cast<double>(part.pcm.size() / 2) / test_sample_rate, 4 * rows_per_pattern * row_seconds,
              0.001);
  const std::vector<int16_t>& whole = song_rendering().pcm;
  EXPECT_TRUE(std::equal(part.pcm.begin(), part.pcm.end(), whole.begin()));
}

TEST(fast_song, plays_the_same_rows_in_under_twenty_seconds) {
  const read_module song = read_s3m(read_file_bytes(song_path()));
  const read_module fast = read_s3m(read_file_bytes(fast_song_path()));
  EXPECT_EQ(fast.speed, 1);
  EXPECT_EQ(fast.tempo, 255);
  EXPECT_EQ(fast.orders, song.orders);
  EXPECT_TRUE(fast.patterns == song.patterns);

  module_summary summary;
  ASSERT_EQ(read_module_summary(fast_song_path(), summary), "");
  EXPECT_LT(summary.duration_ms, 20000);
  module_rendering sound;
  ASSERT_EQ(render_module(fast_song_path(), test_sample_rate, sound), "");
  EXPECT_LT(static_cast<double>(sound.pcm.size() / 2) / test_sample_rate, 20.0);
  const std::vector<module_row_start>& slow = song_rendering().rows;
  ASSERT_EQ(sound.rows.size(), slow.size());
  for (size_t i = 0; i < slow.size(); ++i)
    ASSERT_TRUE(sound.rows[i].position == slow[i].position && sound.rows[i].row == slow[i].row) << i;
}

}  // namespace
