// The song as sound: rendered by the player to a WAV file (kept in the build folder for
// listening) and measured with sox: no position silent, no clipping, even loudness.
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
    write_wav(own, song_rendering());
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

TEST(SongSound, IsAStereoFileOfTheSongsLength) {
  const command_output r = run_command(std::string(SOX) + " --i '" + song_wav() + "'");
  EXPECT_NE(r.out.find("Channels       : 2"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Sample Rate    : 44100"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("00:02:41.28"), std::string::npos) << r.out;
}

TEST(SongSound, PeaksWellBelowFullScale) {
  const sox_stat s = measure();
  EXPECT_LT(std::max(s.maximum, -s.minimum), 0.71);  // -3 dBFS
  for (int16_t v : song_rendering().pcm) ASSERT_TRUE(v > -32768 && v < 32767) << "the mix clipped";
}

// Every position sounds, and none is more than 12 dB louder or quieter than the song as a whole.
TEST(SongSound, NoPositionIsSilentAndLoudnessIsEven) {
  const double song = decibels(measure().rms);
  EXPECT_GT(song, -30);
  const double pattern_seconds = rows_per_pattern * row_seconds;
  for (int p = 0; p < song_positions_played; ++p) {
    const double level = decibels(measure(p * pattern_seconds, pattern_seconds).rms);
    EXPECT_GT(level, -40) << "position " << p << " is silent";
    EXPECT_NEAR(level, song, 12) << "position " << p;
  }
}

}  // namespace
