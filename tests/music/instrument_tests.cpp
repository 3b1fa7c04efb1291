// The synthesised instruments: they fit the format, their loops join without a click, one-shots
// fade out, and each pitched instrument sounds the note it is given when the player plays it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "tests/music/music_files.h"
#include "tools/compose/instruments.h"
#include "tools/compose/parts.h"
#include "tools/compose/s3m_writer.h"

namespace {

const std::vector<s3m_instrument>& instruments() {
  static const std::vector<s3m_instrument> all = make_instruments();
  return all;
}

TEST(instruments, fit_the_format_with_headroom) {
  ASSERT_EQ(instruments().size(), static_cast<size_t>(ins_lead_twin));
  for (const s3m_instrument& ins : instruments()) {
    EXPECT_FALSE(ins.name.empty());
    EXPECT_LE(ins.pcm.size(), 64000u) << ins.name;
    EXPECT_LE(ins.c4_speed, 65535u) << ins.name;
    EXPECT_GE(ins.c4_speed, 8363u) << ins.name;
    int peak = 0;
    for (int16_t s : ins.pcm) peak = std::max(peak, std::abs(int{s}));
    EXPECT_GT(peak, 16384) << ins.name << " uses too little of the 16 bits";
    EXPECT_LT(peak, 32000) << ins.name << " is clipped";
  }
}

// A loop that does not hold whole periods shows as a kink where its end meets its start: a
// second difference far larger than any inside the loop.
TEST(instruments, loops_join_without_a_click) {
  int looped = 0;
  for (const s3m_instrument& ins : instruments()) {
    if (!ins.looped) continue;
    ++looped;
    const auto at = [&](uint32_t i) { return static_cast<double>(ins.pcm[i]); };
    double largest = 0;
    for (uint32_t i = ins.loop_start + 1; i + 1 < ins.loop_end; ++i)
      largest = std::max(largest, std::fabs(at(i + 1) - 2 * at(i) + at(i - 1)));
    const double junction = std::fabs(at(ins.loop_start) - 2 * at(ins.loop_end - 1) + at(ins.loop_end - 2));
    EXPECT_LE(junction, largest * 1.05 + 2) << ins.name;
  }
  EXPECT_EQ(looped, 7);  // bass, pad, lead, both arpeggios and the twins of bass and lead sustain
}

// Held chords must not throb: the pad's level, taken over every 25 ms of its loop, stays within 2 dB.
TEST(instruments, pad_holds_its_level_across_its_loop) {
  const s3m_instrument& pad = instruments()[ins_pad - 1];
  const uint32_t window = pad.c4_speed / 40;
  double low = 1e30, high = 0;
  for (uint32_t w = pad.loop_start; w + window <= pad.loop_end; w += window) {
    double sum = 0;
    for (uint32_t i = w; i < w + window; ++i) sum += static_cast<double>(pad.pcm[i]) * pad.pcm[i];
    low = std::min(low, sum);
    high = std::max(high, sum);
  }
  EXPECT_LT(10 * std::log10(high / low), 2.0);
}

// A twin is its part's sound on the other side of the middle: as strong, yet moving independently of it,
// or the pair would sound as one channel in the middle.
TEST(instruments, twins_are_as_strong_as_their_parts_and_do_not_correlate_with_them) {
  for (const stereo_twin& pair : stereo_twins) {
    const std::vector<int16_t>& a = instruments()[pair.instrument - 1].pcm;
    const std::vector<int16_t>& b = instruments()[pair.twin_instrument - 1].pcm;
    ASSERT_EQ(a.size(), b.size());
    double aa = 0, bb = 0, ab = 0;
    for (size_t i = 0; i < a.size(); ++i) {
      aa += static_cast<double>(a[i]) * a[i];
      bb += static_cast<double>(b[i]) * b[i];
      ab += static_cast<double>(a[i]) * b[i];
    }
    const std::string& name = instruments()[pair.instrument - 1].name;
    EXPECT_NEAR(10 * std::log10(aa / bb), 0, 1.5) << name;
    EXPECT_LT(std::fabs(ab / std::sqrt(aa * bb)), 0.2) << name;
  }
}

// A sound that stops away from zero stops with a click.
TEST(instruments, one_shots_end_at_silence) {
  for (const s3m_instrument& ins : instruments()) {
    if (!ins.looped) {
      EXPECT_LT(std::abs(int{ins.pcm.back()}), 100) << ins.name << " ends on a click";
    }
  }
}

// Power of one frequency in a mono signal (Goertzel).
double power_at(const std::vector<double>& signal, double hz, int rate) {
  const double w = 2 * M_PI * hz / rate, c = 2 * std::cos(w);
  double s1 = 0, s2 = 0;
  for (double x : signal) {
    const double s0 = x + c * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return s1 * s1 + s2 * s2 - c * s1 * s2;
}

// One note, played by the player at speed 1 and the fastest tempo (0.63 s), then the sustain analysed.
std::vector<double> play_one_note(uint8_t instrument, uint8_t note) {
  s3m_module m;
  m.speed = 1;
  m.tempo = 255;
  m.channel_pans = {8};
  m.instruments = instruments();
  m.patterns.resize(1);
  m.patterns[0][0][0] = {note, instrument, 64};
  m.orders = {0};
  const std::string path = (scratch_folder("note") / "note.s3m").string();
  const std::vector<uint8_t> bytes = s3m_file_bytes(m);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
  module_rendering sound;
  EXPECT_EQ(render_module(path, test_sample_rate, sound), "");
  std::vector<double> mono;
  for (size_t i = test_sample_rate / 5 * 2; i + 1 < sound.pcm.size(); i += 2)
    mono.push_back(sound.pcm[i] + sound.pcm[i + 1]);
  return mono;
}

TEST(instruments, pitched_ones_sound_the_note_they_are_given) {
  struct note_case {
    uint8_t instrument;
    uint8_t note;
    double hz;
  };
  const note_case cases[] = {
      {ins_bass, s3m_note(2, 9), 110},      {ins_pad, s3m_note(3, 9), 220},
      {ins_lead, s3m_note(4, 9), 440},      {ins_arp, s3m_note(5, 9), 880},
      {ins_soft_arp, s3m_note(4, 9), 440},  {ins_bell, s3m_note(5, 9), 880},
      {ins_lead, s3m_note(4, 0), 261.63},   {ins_bass_twin, s3m_note(2, 9), 110},
      {ins_lead_twin, s3m_note(4, 9), 440},
  };
  for (const note_case& c : cases) {
    const std::vector<double> sound = play_one_note(c.instrument, c.note);
    const double target = power_at(sound, c.hz, test_sample_rate);
    const double semitone = std::pow(2.0, 1.0 / 12);
    const double rivals = std::max({power_at(sound, c.hz * semitone, test_sample_rate),
                                    power_at(sound, c.hz / semitone, test_sample_rate),
                                    power_at(sound, c.hz / 2, test_sample_rate)});
    EXPECT_GT(target, 4 * rivals) << instruments()[c.instrument - 1].name << " at " << c.hz << " Hz";
  }
}

}  // namespace
