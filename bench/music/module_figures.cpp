// module_figures: the music's figures. Times the composer (composing and writing the module), then
// renders a module file through the player to a WAV file and prints each position's level.
// Usage: module_figures MODULE.s3m OUT.wav
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>

#include "tests/support/module_render.h"
#include "tools/compose/s3m_writer.h"
#include "tools/compose/score.h"

namespace {

// Converts an amplitude in 16-bit sample units to dBFS against full scale 32768, so 16384 gives
// about -6.0. The 1e-9 floor keeps silence finite rather than minus infinity.
double decibels(double amplitude) { return 20 * std::log10(std::max(amplitude, 1e-9) / 32768.0); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: module_figures MODULE.s3m OUT.wav\n");
    return 2;
  }
  // The least of five timings is kept, since other work on the machine only adds time.
  constexpr int runs = 5;
  double best = 1e9;
  size_t bytes = 0;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    bytes = s3m_file_bytes(compose_song()).size();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::printf("composing and writing the module: %.3f s (best of %d), %zu bytes\n", best, runs, bytes);

  const auto start = std::chrono::steady_clock::now();
  module_rendering sound;
  std::string error = render_module(argv[1], 44100, sound);
  const double render_time = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (error.empty()) error = write_wav(argv[2], sound);
  if (!error.empty()) {
    std::fprintf(stderr, "module_figures: %s\n", error.c_str());
    return 1;
  }
  // The PCM is interleaved stereo, so half its sample count is the frame count.
  const double seconds = static_cast<double>(sound.pcm.size() / 2) / sound.sample_rate;
  std::printf("rendered %.2f s of music in %.2f s\n", seconds, render_time);

  // Level per order position, from the row starts.
  struct level {
    double sum = 0;  // of squares
    int64_t samples = 0;
    double peak = 0;
  };
  std::map<int, level> levels;  // by position
  double song_sum = 0, song_peak = 0;
  for (size_t r = 0; r < sound.rows.size(); ++r) {
    // Row frames are doubled to index interleaved samples. Each row's stretch runs to the next
    // row's start, and the last row runs to the end of the PCM.
    const int64_t from = sound.rows[r].frame * 2;
    const int64_t to =
        r + 1 < sound.rows.size() ? sound.rows[r + 1].frame * 2 : static_cast<int64_t>(sound.pcm.size());
    // The map creates a zeroed level the first time a position appears. Any rows that return to a
    // position later add to its totals.
    level& l = levels[sound.rows[r].position];
    for (int64_t i = from; i < to; ++i) {
      const double v = sound.pcm[static_cast<size_t>(i)];
      l.sum += v * v;
      song_sum += v * v;
      l.peak = std::max(l.peak, std::fabs(v));
    }
    l.samples += to - from;
    song_peak = std::max(song_peak, l.peak);
  }
  // The song's RMS covers both channels.
  const double song_rms = std::sqrt(song_sum / static_cast<double>(sound.pcm.size()));
  std::printf("song: rms %.1f dBFS, peak %.1f dBFS\n", decibels(song_rms), decibels(song_peak));
  for (const auto& [position, l] : levels) {
    const double rms = std::sqrt(l.sum / static_cast<double>(l.samples));
    // The middle figure is the position's RMS less the song's. A position at -18.0 dBFS in a song
    // at -15.0 shows -3.0.
    std::printf("position %2d: rms %6.1f dBFS (%+5.1f dB from the song), peak %5.1f dBFS\n", position,
                decibels(rms), decibels(rms) - decibels(song_rms), decibels(l.peak));
  }
  return 0;
}
