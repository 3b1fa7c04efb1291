// tones.cpp: the pitched instruments. Bass, pad, lead and arpeggio are sums of band-limited waves
// whose loop holds a whole number of periods of every voice, so the loop point is seamless;
// the bell is two-operator FM.
#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/compose/instruments.h"
#include "tools/compose/synth.h"

namespace {

// One wave of a tone: it makes `loop_cycles` periods over the loop.
struct tone_voice {
  int loop_cycles;
  double level;
  std::vector<double> harmonics;  // amplitudes of harmonics 1, 2, ... before the filter
};

struct tone_recipe {
  const char* name;
  int cycle;          // samples in one period of the design pitch: note C-4 then sounds at c4_hz
  double design_hz;   // the pitch at which the envelope times below are heard as written
  int loop_cycles;    // periods of the design pitch in the loop
  double loop_after;  // seconds of attack before the loop, by when the envelopes have settled
  std::vector<tone_voice> voices;
  std::function<double(double)> cutoff;  // low-pass cutoff in Hz over time
  double resonance;
  std::function<double(double)> level;  // amplitude envelope over time
  double body = 0;                      // extra weight on each voice's fundamental
  bool even_level = false;              // hold the level steady across the loop (see even_out)
  bool twin = false;                    // start every voice a part of its period further on (see twin_turn)
};

// For a stereo twin, the fraction of a period by which every voice starts further on: the first where the
// loop's correlation with the untouched tone, sum of the harmonics' powers times cos(2 pi h turn), falls to
// zero. Each voice is only shifted in time, so the twin keeps its timbre, its peak and a seamless loop.
double twin_turn(const std::vector<tone_voice>& voices, const std::vector<std::vector<double>>& amplitudes) {
  const auto correlation = [&](double turn) {
    double sum = 0;
    for (size_t v = 0; v < voices.size(); ++v)
      for (size_t h = 0; h < amplitudes[v].size(); ++h)
        sum += std::pow(voices[v].level * amplitudes[v][h], 2) *
               std::cos(two_pi * static_cast<double>(h + 1) * turn);
    return sum;
  };
  constexpr double step = 1.0 / 512;
  double turn = step;
  while (turn < 0.5 && correlation(turn) > 0) turn += step;
  return turn;
}

// Detuned voices beat against one another, so a loop of them swells and sinks once per turn and a held
// chord throbs. Dividing by the loop's own level, taken over a few periods at each point of the loop, holds
// the level steady while the voices still shimmer. The gain repeats with the loop, so the join stays clean.
void even_out(std::vector<double>& signal, int loop_start, int loop_length, int window) {
  std::vector<double> power(static_cast<size_t>(loop_length));
  double total = 0;
  for (int n = loop_start; n < loop_start + loop_length; ++n) {
    const double v = signal[static_cast<size_t>(n)];
    power[static_cast<size_t>(n % loop_length)] = v * v;
    total += v * v;
  }
  const double mean = total / loop_length;
  std::vector<double> gain(static_cast<size_t>(loop_length));
  double sum = 0;  // of the power over the window centred on i, round the loop
  for (int k = -window / 2; k < window - window / 2; ++k)
    sum += power[static_cast<size_t>((k + loop_length) % loop_length)];
  for (int i = 0; i < loop_length; ++i) {
    gain[static_cast<size_t>(i)] = std::sqrt(mean / (sum / window));
    sum += power[static_cast<size_t>((i + window - window / 2) % loop_length)] -
           power[static_cast<size_t>((i - window / 2 + loop_length) % loop_length)];
  }
  for (size_t n = 0; n < signal.size(); ++n) signal[n] *= gain[n % static_cast<size_t>(loop_length)];
}

s3m_instrument looped_tone(const tone_recipe& r) {
  const double rate = r.cycle * r.design_hz;
  const int loop_length = r.loop_cycles * r.cycle;
  const int loop_start = static_cast<int>(std::lround(r.loop_after * rate));
  std::vector<double> signal(static_cast<size_t>(loop_start + loop_length));
  std::vector<std::vector<double>> amplitudes(r.voices.size());
  const auto set_amplitudes = [&](double t) {
    const double cutoff = r.cutoff(t);
    for (size_t v = 0; v < r.voices.size(); ++v) {
      const tone_voice& voice = r.voices[v];
      const double f = r.design_hz * voice.loop_cycles / r.loop_cycles;
      amplitudes[v].resize(voice.harmonics.size());
      for (size_t h = 0; h < voice.harmonics.size(); ++h)
        amplitudes[v][h] =
            voice.harmonics[h] * lowpass_gain(f * static_cast<double>(h + 1), cutoff, r.resonance);
      amplitudes[v][0] += r.body;
    }
  };
  set_amplitudes(loop_start / rate);
  const double turn = r.twin ? twin_turn(r.voices, amplitudes) : 0;
  for (int n = 0; n < static_cast<int>(signal.size()); ++n) {
    const double t = std::min(n, loop_start) / rate;
    if (n <= loop_start) set_amplitudes(t);  // the envelopes move until the loop, then hold
    double sum = 0;
    for (size_t v = 0; v < r.voices.size(); ++v) {
      const double phase = two_pi * r.voices[v].loop_cycles * (n % loop_length) / loop_length + two_pi * turn;
      sum += r.voices[v].level * harmonic_sum(phase, amplitudes[v]);
    }
    signal[static_cast<size_t>(n)] = r.level(t) * sum;
  }
  if (r.even_level) even_out(signal, loop_start, loop_length, 4 * r.cycle);
  s3m_instrument ins;
  ins.name = r.name;
  ins.pcm = to_pcm16(signal, sample_peak);
  ins.looped = true;
  ins.loop_start = static_cast<uint32_t>(loop_start);
  ins.loop_end = static_cast<uint32_t>(loop_start + loop_length);
  ins.c4_speed = static_cast<uint32_t>(std::lround(r.cycle * c4_hz));
  return ins;
}

double rise(double t, double seconds) { return std::min(1.0, t / seconds); }

}  // namespace

s3m_instrument make_bass(bool twin) {
  // A saw with a weighty fundamental through a resonant low-pass that closes after the attack.
  return looped_tone({.name = twin ? "bass twin" : "bass",
                      .cycle = 250,
                      .design_hz = 110.0,
                      .loop_cycles = 1,
                      .loop_after = 0.5,
                      .voices = {{1, 1.0, saw_harmonics(60)}},
                      .cutoff = [](double t) { return 420 + 2400 * std::exp(-t / 0.07); },
                      .resonance = 1.6,
                      .level = [](double t) { return rise(t, 0.003) * (0.75 + 0.25 * std::exp(-t / 0.12)); },
                      .body = 0.6,
                      .twin = twin});
}

s3m_instrument make_pad() {
  // Three saws a few cents apart and a quiet one an octave up, opening slowly.
  return looped_tone({.name = "pad",
                      .cycle = 168,
                      .design_hz = c4_hz,
                      .loop_cycles = 150,
                      .loop_after = 0.45,
                      .voices = {{149, 1.0, saw_harmonics(28)},
                                 {150, 1.0, saw_harmonics(28)},
                                 {151, 1.0, saw_harmonics(28)},
                                 {301, 0.3, saw_harmonics(14)}},
                      .cutoff = [](double t) { return 700 + 1900 * smooth_attack(t, 0.45); },
                      .resonance = 0.8,
                      .level = [](double t) { return smooth_attack(t, 0.45); },
                      .even_level = true});
}

s3m_instrument make_lead(bool twin) {
  // Two pulse waves of different widths, slightly detuned against each other.
  return looped_tone(
      {.name = twin ? "lead twin" : "lead",
       .cycle = 96,
       .design_hz = 440.0,
       .loop_cycles = 400,
       .loop_after = 0.15,
       .voices = {{399, 1.0, pulse_harmonics(20, 0.28)}, {401, 0.8, pulse_harmonics(20, 0.42)}},
       .cutoff = [](double) { return 5000.0; },
       .resonance = 0.7,
       .level = [](double t) { return rise(t, 0.004) * (0.8 + 0.2 * std::exp(-t / 0.1)); },
       .even_level = true,
       .twin = twin});
}

s3m_instrument make_arp() {
  // A bright square with a plucked filter and level.
  return looped_tone(
      {.name = "arpeggio",
       .cycle = 64,
       .design_hz = 523.25,
       .loop_cycles = 1,
       .loop_after = 0.6,
       .voices = {{1, 1.0, square_harmonics(17)}},
       .cutoff = [](double t) { return 2500 + 3500 * std::exp(-t / 0.1); },
       .resonance = 1.2,
       .level = [](double t) { return rise(t, 0.002) * (0.35 + 0.65 * std::exp(-t / 0.12)); }});
}

s3m_instrument make_soft_arp() {
  // The same square heavily filtered and softly started, for the breaks.
  return looped_tone(
      {.name = "soft arpeggio",
       .cycle = 64,
       .design_hz = 523.25,
       .loop_cycles = 1,
       .loop_after = 0.6,
       .voices = {{1, 1.0, square_harmonics(17)}},
       .cutoff = [](double) { return 1000.0; },
       .resonance = 0.7,
       .level = [](double t) { return smooth_attack(t, 0.015) * (0.6 + 0.4 * std::exp(-t / 0.2)); }});
}

s3m_instrument make_bell() {
  // A carrier phase-modulated by a partial 3.5 times its frequency: bright at the strike, then glassy.
  constexpr double rate = 32000;  // at C-5, where the bell mostly plays
  constexpr double pitch = 2 * c4_hz;
  std::vector<double> out(60000);
  for (size_t n = 0; n < out.size(); ++n) {
    const double t = static_cast<double>(n) / rate;
    const double index = 0.4 + 2.2 * std::exp(-t / 0.18);
    const double modulator = std::sin(two_pi * 3.5 * pitch * t);
    out[n] = std::sin(two_pi * pitch * t + index * modulator) * std::exp(-t / 0.6) * rise(t, 0.001);
  }
  fade_tail(out, 0.12, rate);
  return one_shot("bell", out, rate / 2);
}

std::vector<s3m_instrument> make_instruments() {
  return {make_kick(),     make_snare(),     make_closed_hat(), make_open_hat(),
          make_crash(),    make_riser(),     make_bass(),       make_pad(),
          make_lead(),     make_arp(),       make_soft_arp(),   make_bell(),
          make_kick(true), make_snare(true), make_bass(true),   make_lead(true)};
}
