// The song as sound: rendered by the player to a WAV file (kept in the build folder for
// listening) and measured with sox: no position silent, no clipping, even loudness; then its balance,
// its build to the climax and its last chord ringing out, from the rendering itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "tests/music/music_files.h"

namespace {

const std::string& song_wav() {
  static const std::string path = [] {
    // Tests run in parallel processes: each writes its own file, then puts it in place at once.
    const std::string p = std::string(MUSIC_TEST_OUTPUT_DIR) + "/zeltomod.wav";
    const std::string own = p + "." + std::to_string(::getpid());
    const std::string error = write_wav(own, song_rendering());
    if (!error.empty()) ADD_FAILURE() << error;
    std::filesystem::rename(own, p);
    return p;
  }();
  return path;
}

struct sox_stat {  // not a number where sox did not say
  double rms = std::nan(""), maximum = std::nan(""), minimum = std::nan("");
};

// sox's statistics of the WAV file, whole or from `start` for `length` seconds.
sox_stat measure(double start = 0, double length = 0) {
  std::string command = std::string(SOX) + " '" + song_wav() + "' -n";
  if (length > 0) command += " trim " + std::to_string(start) + " " + std::to_string(length);
  const command_output r = run_command(command + " stat");
  EXPECT_EQ(r.status, 0) << r.err;
  sox_stat s;
  const std::string rms = value_after(r.err, "RMS     amplitude"),
                    maximum = value_after(r.err, "Maximum amplitude"),
                    minimum = value_after(r.err, "Minimum amplitude");
  if (!rms.empty()) s.rms = std::stod(rms);
  if (!maximum.empty()) s.maximum = std::stod(maximum);
  if (!minimum.empty()) s.minimum = std::stod(minimum);
  return s;
}

double decibels(double amplitude) { return 20 * std::log10(amplitude); }

TEST(song_sound, is_a_stereo_file_of_the_songs_length) {
  const command_output r = run_command(std::string(SOX) + " --i '" + song_wav() + "'");
  EXPECT_NE(r.out.find("Channels       : 2"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Sample Rate    : 44100"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("00:02:41.28"), std::string::npos) << r.out;
}

TEST(song_sound, peaks_well_below_full_scale) {
  const sox_stat s = measure();
  EXPECT_LT(std::max(s.maximum, -s.minimum), 0.71);  // -3 dBFS
  for (int16_t v : song_rendering().pcm) ASSERT_TRUE(v > -32768 && v < 32767) << "the mix clipped";
}

// Every position sounds, and none is more than 12 dB louder or quieter than the song as a whole.
TEST(song_sound, no_position_is_silent_and_loudness_is_even) {
  const double song = decibels(measure().rms);
  EXPECT_GT(song, -30);
  const double pattern_seconds = rows_per_pattern * row_seconds;
  for (int p = 0; p < song_positions_played; ++p) {
    const double level = decibels(measure(p * pattern_seconds, pattern_seconds).rms);
    EXPECT_GT(level, -40) << "position " << p << " is silent";
    EXPECT_NEAR(level, song, 12) << "position " << p;
  }
}

// Mean square of the mid signal, left over right power and left/right correlation over order positions
// [first, last].
struct stereo_level {
  double power, left_over_right, correlation;
};

stereo_level level_of(int first, int last) {
  const std::vector<int16_t>& pcm = song_rendering().pcm;
  const auto frames = static_cast<size_t>(rows_per_pattern * row_seconds * test_sample_rate);
  double l = 0, r = 0, ll = 0, rr = 0, lr = 0, mid = 0;
  const size_t from = static_cast<size_t>(first) * frames, to = static_cast<size_t>(last + 1) * frames;
  for (size_t i = from; i < to; ++i) {
    const double a = pcm[2 * i], b = pcm[2 * i + 1];
    l += a, r += b, ll += a * a, rr += b * b, lr += a * b, mid += (a + b) * (a + b) / 4;
  }
  const auto n = static_cast<double>(to - from);
  const double cov = lr / n - l / n * r / n;
  return {mid / n, ll / rr, cov / std::sqrt((ll / n - l / n * l / n) * (rr / n - r / n * r / n))};
}

// Left and right carry the same weight in every position.
TEST(song_sound, is_balanced_left_to_right) {
  for (int p = 0; p < song_positions_played - 1; ++p)
    EXPECT_NEAR(10 * std::log10(level_of(p, p).left_over_right), 0, 1) << "position " << p;
}

// The full sections are spread across the stereo field, not a mono mix panned a little.
TEST(song_sound, full_sections_are_wide_in_stereo) {
  for (const auto& [first, last] : {std::pair{4, 7}, {9, 10}, {12, 19}})
    EXPECT_LT(level_of(first, last).correlation, 0.8) << "positions " << first << " to " << last;
}

// The last chord has rung out when the show stops the music at position 20.
TEST(song_sound, last_chord_has_died_away_by_the_end_of_position_nineteen) {
  const module_rendering& sound = song_rendering();
  const size_t last_row = 19 * rows_per_pattern + 63;
  ASSERT_LT(last_row + 1, sound.rows.size());
  double sum = 0;
  const int64_t from = sound.rows[last_row].frame, to = sound.rows[last_row + 1].frame;
  for (int64_t i = 2 * from; i < 2 * to; ++i) sum += std::pow(sound.pcm[static_cast<size_t>(i)] / 32768.0, 2);
  EXPECT_LT(10 * std::log10(sum / static_cast<double>(2 * (to - from))), -45);
}

// The song builds: the climax (17 to 19) is clearly louder than the main theme (4 to 7), and the
// new section (14) sits between them.
TEST(song_sound, builds_from_the_main_theme_to_the_climax) {
  const double main_theme = level_of(4, 7).power, new_section = level_of(14, 14).power,
               climax = level_of(17, 19).power;
  EXPECT_GT(10 * std::log10(climax / main_theme), 2.5);
  EXPECT_GT(new_section, main_theme);
  EXPECT_LT(new_section, climax);
}

}  // namespace
