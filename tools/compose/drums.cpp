// drums.cpp: kick, snare, hi-hats, crash and riser, made from swept sines, noise and clangs.
#include <algorithm>
#include <cmath>

#include "tools/compose/instruments.h"
#include "tools/compose/synth.h"

namespace {

constexpr double drum_rate = 44100;  // sample rate of the short drums
constexpr double long_rate = 32000;  // sample rate of the crash and the riser, which must fit 64000 samples

// The six detuned square waves of the classic analogue cymbal: a clang with no clear pitch.
double clang(double t) {
  static constexpr double partials[] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
  double sum = 0;
  for (double f : partials) sum += std::sin(two_pi * f * t) >= 0 ? 1 : -1;
  return sum / 6;
}

// High-passed clang and noise: the body of hats and cymbals, `seconds` long, shaped by `decay`.
std::vector<double> metal(double seconds, double rate, double decay, double low_cut, uint32_t seed) {
  white_noise noise(seed);
  biquad cut1, cut2, shine;
  cut1.set_highpass(low_cut, 0.7, rate);
  cut2.set_highpass(low_cut, 0.7, rate);
  shine.set_bandpass(std::min(10000.0, rate * 0.3), 1.2, rate);
  std::vector<double> out(static_cast<size_t>(seconds * rate));
  for (size_t n = 0; n < out.size(); ++n) {
    const double t = static_cast<double>(n) / rate;
    const double source = 0.6 * clang(t) + 0.5 * noise.next();
    const double high = cut2.process(cut1.process(source));
    out[n] = (high + 0.6 * shine.process(source)) * std::exp(-t / decay) * std::min(1.0, t / 0.0008);
  }
  fade_tail(out, 0.01, rate);
  return out;
}

// A twin's drum body starts a quarter turn on, at its peak: it fades in over a millisecond so as not to
// click.
double twin_onset(bool twin, double t) { return twin ? std::min(1.0, t / 0.001) : 1; }

}  // namespace

s3m_instrument make_kick(bool twin) {
  // A sine sweeping from 150 Hz down to 45 Hz that starts with a fast knock from higher up, and a click of
  // band-passed noise on top: the beater's attack, which carries the kick through a full mix. Softly
  // saturated.
  white_noise noise(twin ? 0x6d2f : 0x4b1c);
  const double turn = twin ? two_pi / 4 : 0;
  biquad click_filter;
  click_filter.set_bandpass(3200, 0.8, drum_rate);
  std::vector<double> out(static_cast<size_t>(0.32 * drum_rate));
  double phase = 0;
  for (size_t n = 0; n < out.size(); ++n) {
    const double t = static_cast<double>(n) / drum_rate;
    const double f = 45 + 105 * std::exp(-t / 0.045) + 500 * std::exp(-t / 0.0035);
    phase += two_pi * f / drum_rate;
    const double body = std::sin(phase + turn) * std::exp(-t / 0.16) * twin_onset(twin, t);
    const double click = click_filter.process(noise.next()) * std::exp(-t / 0.004) * 2.2;
    out[n] = std::tanh(1.8 * (body + click));
  }
  fade_tail(out, 0.01, drum_rate);
  return one_shot(twin ? "kick twin" : "kick", out, drum_rate);
}

s3m_instrument make_snare(bool twin) {
  // A 180 Hz body with an overtone, under a burst of high-passed noise.
  white_noise noise(twin ? 0x3e91 : 0x5a4e);
  const double turn = twin ? two_pi / 4 : 0;
  biquad hiss, crack;
  hiss.set_highpass(1200, 0.7, drum_rate);
  crack.set_bandpass(5000, 0.9, drum_rate);
  std::vector<double> out(static_cast<size_t>(0.26 * drum_rate));
  for (size_t n = 0; n < out.size(); ++n) {
    const double t = static_cast<double>(n) / drum_rate;
    const double body = (0.9 * std::sin(two_pi * 180 * t + turn) * std::exp(-t / 0.045) +
                         0.45 * std::sin(two_pi * 330 * t + turn) * std::exp(-t / 0.03)) *
                        twin_onset(twin, t);
    const double white = noise.next();
    const double snares = (hiss.process(white) + 0.5 * crack.process(white)) * std::exp(-t / 0.075);
    out[n] = std::tanh(1.3 * (body + 0.9 * snares));
  }
  fade_tail(out, 0.01, drum_rate);
  return one_shot(twin ? "snare twin" : "snare", out, drum_rate);
}

s3m_instrument make_closed_hat() {
  // A tight tick: 30 dB down within 50 ms, so that sixteenths stay apart.
  return one_shot("closed hat", metal(0.08, drum_rate, 0.012, 6000, 0xc1), drum_rate);
}

s3m_instrument make_open_hat() {
  return one_shot("open hat", metal(0.3, drum_rate, 0.09, 6000, 0x0e), drum_rate);
}

s3m_instrument make_crash() { return one_shot("crash", metal(1.9, long_rate, 0.55, 3500, 0xc4), long_rate); }

s3m_instrument make_riser() {
  // Noise through a band-pass sweeping from 300 Hz to 9 kHz, growing louder: one bar at 125 BPM.
  constexpr double length = 1.92;
  white_noise noise(0x7153);
  biquad sweep;
  std::vector<double> out(static_cast<size_t>(length * long_rate));
  for (size_t n = 0; n < out.size(); ++n) {
    const double t = static_cast<double>(n) / long_rate, x = t / length;
    sweep.set_bandpass(300 * std::pow(30.0, x), 2.5, long_rate);
    out[n] = sweep.process(noise.next()) * x * x;
  }
  fade_tail(out, 0.02, long_rate);
  return one_shot("riser", out, long_rate);
}
