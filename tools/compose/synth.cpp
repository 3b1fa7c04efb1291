// synth.cpp: noise, filters, additive waves and PCM conversion for the instruments.
#include "tools/compose/synth.h"

#include <algorithm>
#include <cmath>

double white_noise::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // Dividing by 2^31 maps the unsigned state 0..2^32-1 onto 0..2, so subtracting 1 gives -1 up to
  // just under 1.
  return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

// Every coefficient is divided by a0 once here, so process() needs no division and a0 itself is
// never stored.
void biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = a1 / a0;
  a2_ = a2 / a0;
}

void biquad::set_lowpass(double cutoff_hz, double q, double rate) {
  // w is the cutoff as an angle per sample; for a cutoff of a quarter of the rate, w = pi/2 and c
  // = 0, so b0, b1 and b2 come to 1/(2(1+alpha)), 2× that and 1× that.
  const double w = two_pi * cutoff_hz / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void biquad::set_highpass(double cutoff_hz, double q, double rate) {
  const double w = two_pi * cutoff_hz / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void biquad::set_bandpass(double centre_hz, double q, double rate) {
  const double w = two_pi * centre_hz / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

// Direct form I: the input and output history stays when the coefficients are retuned, so a sweep
// does not restart the filter.
double biquad::process(double x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

double lowpass_gain(double f, double cutoff, double q) {
  // At f = cutoff, r = 1 and the real part is 0, so the gain equals q: above 1 this is the
  // resonant peak.
  const double r = f / cutoff, real = 1 - r * r, imaginary = r / q;
  return 1 / std::sqrt(real * real + imaginary * imaginary);
}

std::vector<double> saw_harmonics(int count) {
  std::vector<double> a;
  for (int h = 1; h <= count; ++h) a.push_back(1.0 / h);
  return a;
}

std::vector<double> square_harmonics(int count) {
  std::vector<double> a;
  for (int h = 1; h <= count; ++h) a.push_back(h % 2 == 1 ? 1.0 / h : 0.0);
  return a;
}

std::vector<double> pulse_harmonics(int count, double duty) {
  std::vector<double> a;
  // With duty 0.5, sin(pi h / 2) is 0 for even h and ±1 for odd h, giving a square's odd
  // harmonics.
  for (int h = 1; h <= count; ++h) a.push_back(std::sin(two_pi / 2 * h * duty) / h);
  return a;
}

double harmonic_sum(double phase, const std::vector<double>& amplitudes) {
  const double s1 = std::sin(phase), twice_cos = 2 * std::cos(phase);
  double previous = 0, current = s1, sum = 0;  // sin((h - 1) phase), sin(h phase)
  for (double a : amplitudes) {
    sum += a * current;
    // sin((h+1)x) = 2 cos x sin(hx) - sin((h-1)x) steps to the next harmonic without another sin
    // call.
    const double next = twice_cos * current - previous;
    previous = current;
    current = next;
  }
  return sum;
}

double smooth_attack(double t, double length) {
  return t >= length ? 1.0 : 0.5 - 0.5 * std::cos(two_pi / 2 * t / length);
}

std::vector<int16_t> to_pcm16(const std::vector<double>& signal, double peak) {
  double largest = 0;
  for (double v : signal) largest = std::max(largest, std::fabs(v));
  // A silent or empty signal gets a scale of 0, so the output is zeros rather than a division by
  // zero.
  const double scale = largest > 0 ? peak * 32767 / largest : 0;
  std::vector<int16_t> pcm;
  pcm.reserve(signal.size());
  for (double v : signal) pcm.push_back(static_cast<int16_t>(std::lround(v * scale)));
  return pcm;
}

void fade_tail(std::vector<double>& signal, double seconds, double rate) {
  // The fade is capped at the signal's length; the last sample gets i = 0 and so becomes exactly
  // 0.
  const int n = static_cast<int>(signal.size()), fade = std::min(n, static_cast<int>(seconds * rate));
  for (int i = 0; i < fade; ++i) signal[static_cast<size_t>(n - 1 - i)] *= static_cast<double>(i) / fade;
}

s3m_instrument one_shot(const char* name, const std::vector<double>& signal, double rate) {
  s3m_instrument ins;
  ins.name = name;
  ins.pcm = to_pcm16(signal, sample_peak);
  ins.c4_speed = static_cast<uint32_t>(std::lround(rate));
  return ins;
}
