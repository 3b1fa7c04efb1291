// synth.h: the blocks the instruments are made of: deterministic noise, filters, band-limited
// additive waves, envelopes and the conversion to 16-bit PCM. All in double precision.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/compose/s3m_module.h"

constexpr double two_pi = 6.283185307179586;  // a full turn in radians
// Every sample peaks at this fraction of full scale: fifteen channels mixed at their volumes then
// peak over 3 dB under full scale in the player, even at the climax.
constexpr double sample_peak = 0.54;
constexpr double c4_hz = 261.6255653005986;  // pitch of note C-4 in the module's tuning

// White noise from a 32-bit xorshift generator: the same sequence on every machine.
class white_noise {
 public:
  explicit white_noise(uint32_t seed) : state_(seed) {}
  double next();  // uniform in -1..1

 private:
  uint32_t state_;
};

// A second-order filter section of the usual cookbook designs; it can be retuned while it runs.
class biquad {
 public:
  void set_lowpass(double cutoff_hz, double q, double rate);
  void set_highpass(double cutoff_hz, double q, double rate);
  void set_bandpass(double centre_hz, double q, double rate);
  double process(double x);

 private:
  void set(double b0, double b1, double b2, double a0, double a1, double a2);
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Gain of a resonant two-pole low-pass at frequency f: shapes the harmonics of additive waves.
double lowpass_gain(double f, double cutoff, double q);

// Sine-series amplitudes of harmonics 1..count of the classic waves (index h - 1).
std::vector<double> saw_harmonics(int count);
std::vector<double> square_harmonics(int count);
std::vector<double> pulse_harmonics(int count, double duty);

// sum over h of amplitudes[h - 1] * sin(h * phase), by the Chebyshev recurrence (two trig calls).
double harmonic_sum(double phase, const std::vector<double>& amplitudes);

// Rises from 0 to 1 along half a cosine over `length` seconds, then stays at 1.
double smooth_attack(double t, double length);

// Scales a signal to peak at `peak` of full scale and rounds it to 16-bit PCM.
std::vector<int16_t> to_pcm16(const std::vector<double>& signal, double peak);

// Fades the last `seconds` of a sound to zero, so that it never ends on a click.
void fade_tail(std::vector<double>& signal, double seconds, double rate);

// An instrument played once through, peaking at sample_peak; note C-4 plays it at `rate`.
s3m_instrument one_shot(const char* name, const std::vector<double>& signal, double rate);
