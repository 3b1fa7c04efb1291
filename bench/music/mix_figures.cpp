// mix_figures: the figures behind how the song sounds, from the composer's own song rendered through the
// player: level and left/right correlation per position, the arc from the main theme to the climax, the
// A-weighted levels of hats, lead and bass heard alone, the pad loop's level swing and the kick's click.
// Usage: mix_figures [FOLDER]   (FOLDER, default the current one, takes the solo renders' modules)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "tests/support/module_render.h"
#include "tools/compose/instruments.h"
#include "tools/compose/parts.h"
#include "tools/compose/s3m_writer.h"
#include "tools/compose/score.h"
#include "tools/compose/synth.h"

namespace {

constexpr int rate = 44100;
constexpr int rows_per_position = 64;

double decibels(double power_ratio) { return 10 * std::log10(std::max(power_ratio, 1e-12)); }

// A stretch of the rendering: one stereo frame range.
struct span {
  int64_t from;
  int64_t to;
};

span position_span(const module_rendering& sound, int position) {
  const auto first = static_cast<size_t>(position * rows_per_position);
  const int64_t from = sound.rows.at(first).frame;
  const size_t next = first + rows_per_position;
  const int64_t to =
      next < sound.rows.size() ? sound.rows[next].frame : static_cast<int64_t>(sound.pcm.size() / 2);
  return {from, to};
}

// Mean square of the mid signal ((left + right) / 2) over the spans, full scale 1.
double mid_power(const std::vector<double>& mid, const std::vector<span>& spans) {
  double sum = 0;
  int64_t count = 0;
  for (const span& s : spans) {
    for (int64_t i = s.from; i < s.to; ++i) sum += mid[static_cast<size_t>(i)] * mid[static_cast<size_t>(i)];
    count += s.to - s.from;
  }
  return sum / static_cast<double>(std::max<int64_t>(count, 1));
}

std::vector<double> mid_of(const module_rendering& sound) {
  std::vector<double> mid(sound.pcm.size() / 2);
  for (size_t i = 0; i < mid.size(); ++i) mid[i] = (sound.pcm[2 * i] + sound.pcm[2 * i + 1]) / 65536.0;
  return mid;
}

double correlation(const module_rendering& sound, span s) {
  double l = 0, r = 0, ll = 0, rr = 0, lr = 0;
  const auto n = static_cast<double>(s.to - s.from);
  for (int64_t i = s.from; i < s.to; ++i) {
    const double a = sound.pcm[static_cast<size_t>(2 * i)], b = sound.pcm[static_cast<size_t>(2 * i + 1)];
    l += a;
    r += b;
    ll += a * a;
    rr += b * b;
    lr += a * b;
  }
  const double cov = lr / n - l / n * r / n;
  const double var = std::sqrt((ll / n - l / n * l / n) * (rr / n - r / n * r / n));
  return var > 0 ? cov / var : 1.0;
}

// The A-weighting curve as three bilinear sections: its two poles at 20.6 Hz, the pair at 107.7 and 737.9 Hz
// and the two at 12194 Hz, scaled to 0 dB at 1 kHz.
class a_weighting {
 public:
  a_weighting() {
    reset();
    double sum = 0;
    const int n = rate;
    for (int i = 0; i < n; ++i) {
      const double y = raw(std::sin(two_pi * 1000.0 * i / rate));
      if (i >= n / 2) sum += y * y;
    }
    gain_ = 1 / std::sqrt(sum / (n / 2) * 2);
    reset();
  }
  double operator()(double x) { return gain_ * raw(x); }

 private:
  void reset() {
    low_.set_highpass(20.6, 0.5, rate);
    const double w = std::sqrt(107.7 * 737.9);
    middle_.set_highpass(w, w / (107.7 + 737.9), rate);
    high_.set_lowpass(12194, 0.5, rate);
  }
  double raw(double x) { return high_.process(middle_.process(low_.process(x))); }
  biquad low_, middle_, high_;
  double gain_ = 1;
};

std::vector<double> weighted(const std::vector<double>& signal) {
  a_weighting filter;
  std::vector<double> out(signal.size());
  std::transform(signal.begin(), signal.end(), out.begin(), [&](double x) { return filter(x); });
  return out;
}

void write_module(const std::string& path, const s3m_module& module) {
  const std::vector<uint8_t> bytes = s3m_file_bytes(module);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The song with every channel but `keep` silenced, rendered into `sound`; returns what went wrong, if
// anything.
std::string solo(const s3m_module& song, int keep, const std::string& folder, module_rendering& sound) {
  s3m_module alone = song;
  for (s3m_pattern& pattern : alone.patterns)
    for (s3m_row& row : pattern)
      for (int c = 0; c < channel_count; ++c)
        if (c != keep) row[static_cast<size_t>(c)] = s3m_event{};
  const std::string path = folder + "/mix_figures_solo.s3m";
  write_module(path, alone);
  const std::string error = render_module(path, rate, sound);
  std::remove(path.c_str());
  return error;
}

// Level swing across a sample's loop: the spread of its RMS in windows of about 25 ms.
double loop_swing(const s3m_instrument& ins) {
  const int window = static_cast<int>(ins.c4_speed / 40);
  double low = 1e30, high = 0;
  for (uint32_t w = ins.loop_start; w + static_cast<uint32_t>(window) <= ins.loop_end; w += window) {
    double sum = 0;
    for (int i = 0; i < window; ++i) sum += std::pow(ins.pcm[w + static_cast<uint32_t>(i)] / 32768.0, 2);
    low = std::min(low, sum);
    high = std::max(high, sum);
  }
  return decibels(high / low);
}

// The share of a one-shot's energy above 1 kHz (two fourth-order high-pass sections).
double energy_above_1k(const s3m_instrument& ins) {
  biquad a, b;
  a.set_highpass(1000, 0.54, ins.c4_speed);
  b.set_highpass(1000, 1.31, ins.c4_speed);
  double all = 0, high = 0;
  for (int16_t v : ins.pcm) {
    const double x = v / 32768.0, y = b.process(a.process(x));
    all += x * x;
    high += y * y;
  }
  return decibels(high / all);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: mix_figures [FOLDER]\n");
    return 2;
  }
  const std::string folder = argc == 2 ? argv[1] : ".";
  const s3m_module song = compose_song();
  const std::string path = folder + "/mix_figures_song.s3m";
  write_module(path, song);
  module_rendering sound;
  const std::string error = render_module(path, rate, sound);
  std::remove(path.c_str());
  if (!error.empty()) {
    std::fprintf(stderr, "mix_figures: %s\n", error.c_str());
    return 1;
  }
  const std::vector<double> mid = mid_of(sound);

  double peak = 0;
  for (int16_t v : sound.pcm) peak = std::max(peak, std::fabs(v / 32768.0));
  std::printf("peak %.1f dBFS\n", 20 * std::log10(peak));
  std::printf("position  rms dBFS  peak dBFS  correlation\n");
  std::vector<double> power(20);
  for (int p = 0; p < 20; ++p) {
    const span s = position_span(sound, p);
    power[static_cast<size_t>(p)] = mid_power(mid, {s});
    double position_peak = 0;
    for (int64_t i = 2 * s.from; i < 2 * s.to; ++i)
      position_peak = std::max(position_peak, std::fabs(sound.pcm[static_cast<size_t>(i)] / 32768.0));
    std::printf("%8d  %8.1f  %9.1f  %11.2f\n", p, decibels(power[static_cast<size_t>(p)]),
                20 * std::log10(position_peak), correlation(sound, s));
  }
  const auto mean_db = [&](std::initializer_list<int> positions) {
    double sum = 0;
    for (int p : positions) sum += power[static_cast<size_t>(p)];
    return decibels(sum / static_cast<double>(positions.size()));
  };
  const double main_theme = mean_db({4, 5, 6, 7}), new_section = mean_db({14}),
               climax = mean_db({17, 18, 19});
  std::printf("arc: positions 4-7 %.1f dBFS, 14 %.1f (%+.1f dB), 17-19 %.1f (%+.1f dB)\n", main_theme,
              new_section, new_section - main_theme, climax, climax - main_theme);

  std::vector<span> full;  // the sections where drums, bass and lead play
  for (int p : {4, 5, 6, 7, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19}) full.push_back(position_span(sound, p));
  std::vector<double> weighted_power(channel_count);
  std::printf("each channel alone over the full sections, dBFS (A-weighted):");
  for (int c = 0; c < channel_count; ++c) {
    module_rendering solo_sound;
    if (const std::string solo_error = solo(song, c, folder, solo_sound); !solo_error.empty()) {
      std::fprintf(stderr, "mix_figures: %s\n", solo_error.c_str());
      return 1;
    }
    const std::vector<double> alone = mid_of(solo_sound);
    weighted_power[static_cast<size_t>(c)] = mid_power(weighted(alone), full);
    std::printf(" %.1f (%.1f)", decibels(mid_power(alone, full)),
                decibels(weighted_power[static_cast<size_t>(c)]));
  }
  std::printf("\n");
  const double hats = weighted_power[ch_hats], lead = weighted_power[ch_lead], bass = weighted_power[ch_bass];
  std::printf("A-weighted, alone, over the full sections: hats %.1f dB, lead %.1f dB, bass %.1f dB\n",
              decibels(hats), decibels(lead), decibels(bass));
  std::printf("hats %+.1f dB from the lead; lead %+.1f dB over the bass\n", decibels(hats / lead),
              decibels(lead / bass));

  const std::vector<s3m_instrument> instruments = make_instruments();
  std::printf("pad loop level swing: %.1f dB\n", loop_swing(instruments[ins_pad - 1]));
  std::printf("kick energy above 1 kHz: %.1f dB of its whole\n", energy_above_1k(instruments[ins_kick - 1]));
  return 0;
}
