// The S3M writer: the bytes it lays out, what the player loads back, and what it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "tests/music/music_files.h"
#include "tests/music/s3m_reader.h"
#include "tools/compose/s3m_writer.h"

namespace {

// Two channels, one looped instrument, two patterns with a few events, three orders.
s3m_module small_module() {
  s3m_module m;
  m.title = "small";
  m.speed = 5;
  m.tempo = 140;
  m.global_volume = 60;
  m.master_volume = 40;
  m.channel_pans = {3, 12};
  s3m_instrument tone;
  tone.name = "tone";
  // One hundred samples of a sine at amplitude 20000, where the step 0.0628318 is 2π/100, so the
  // table spans about one period.
  for (int i = 0; i < 100; ++i)
    tone.pcm.push_back(static_cast<int16_t>(std::lround(20000 * std::sin(i * 0.0628318))));
  // The two extremes overwrite the sine so that the unsigned offset can be checked at both ends:
  // -32768 is read back as 0x0000 and 32767 as 0xFFFF.
  tone.pcm[0] = -32768;
  tone.pcm[1] = 32767;
  tone.looped = true;
  tone.loop_start = 20;
  // The loop ends exactly at the sample's length of 100, which is still accepted; the fault table
  // shows that 101 is refused.
  tone.loop_end = 100;
  tone.c4_speed = 26163;
  tone.volume = 50;
  m.instruments = {tone};
  m.patterns.resize(2);
  // s3m_note(4, 9) packs the octave into the high nibble and the semitone into the low one, giving
  // 0x49. The letter 'H' comes back as command 8, counted from A=1.
  m.patterns[0][0][0] = {s3m_note(4, 9), 1, 40, 'H', 0x51};
  m.patterns[0][5][1] = {s3m_note_off};
  // The note, instrument and volume are empty and only effect D is set, which is read back as
  // command 4.
  m.patterns[0][63][0] = {s3m_empty_note, 0, s3m_empty_volume, 'D', 0xF1};
  m.patterns[0][63][1] = {s3m_empty_note, 0, 12};
  // Pattern 0 appears twice in the orders, and pattern 1 holds no events at all.
  m.orders = {0, 1, 0};
  return m;
}

TEST(s3m_writer, lays_out_header_orders_patterns_and_samples) {
  const read_module r = read_s3m(s3m_file_bytes(small_module()));
  EXPECT_EQ(r.title, "small");
  EXPECT_EQ(r.speed, 5);
  EXPECT_EQ(r.tempo, 140);
  EXPECT_EQ(r.global_volume, 60);
  // 0x80 is the stereo bit, and the master volume sits in the low bits.
  EXPECT_EQ(r.master_volume, 0x80 | 40);  // stereo
  EXPECT_EQ(r.tracker_version, 0x1320);
  EXPECT_EQ(r.format_version, 2);                             // unsigned samples
  // Three orders get one 255 end marker, which also makes the count even.
  EXPECT_EQ(r.orders, (std::vector<uint8_t>{0, 1, 0, 255}));  // ended, even length
  EXPECT_EQ(r.channel_settings[0], 0);                        // left 1
  EXPECT_EQ(r.channel_settings[1], 8);                        // right 1
  EXPECT_EQ(r.channel_settings[2], 255);                      // unused
  // The 0x20 bit is set together with each used channel's pan in the low nibble, and the third,
  // unused channel reads back 0.
  EXPECT_EQ(r.pans[0], 0x20 | 3);
  EXPECT_EQ(r.pans[1], 0x20 | 12);
  EXPECT_EQ(r.pans[2], 0);

  ASSERT_EQ(r.instruments.size(), 1u);
  const read_instrument& ins = r.instruments[0];
  EXPECT_EQ(ins.name, "tone");
  EXPECT_EQ(ins.length, 100u);
  EXPECT_EQ(ins.loop_start, 20u);
  EXPECT_EQ(ins.loop_end, 100u);
  EXPECT_EQ(ins.flags, 1 | 4);  // looped, 16-bit
  EXPECT_EQ(ins.c4_speed, 26163u);
  EXPECT_EQ(ins.volume, 50);
  EXPECT_EQ(ins.data[0], 0x0000);  // -32768 stored unsigned
  EXPECT_EQ(ins.data[1], 0xFFFF);  // 32767

  ASSERT_EQ(r.patterns.size(), 2u);
  EXPECT_EQ(r.pattern_rows, (std::vector<int>{64, 64}));
  // Events come back sorted by row, then channel: (0,0), (5,1), (63,0), (63,1).
  ASSERT_EQ(r.patterns[0].size(), 4u);
  const read_event& a4 = r.patterns[0][0];
  EXPECT_EQ(std::tie(a4.row, a4.channel, a4.note, a4.instrument, a4.volume, a4.command, a4.info),
            std::make_tuple(0, 0, uint8_t{0x49}, uint8_t{1}, uint8_t{40}, uint8_t{8}, uint8_t{0x51}));
  const read_event& off = r.patterns[0][1];
  EXPECT_EQ(std::tie(off.row, off.channel, off.note, off.volume, off.command),
            std::make_tuple(5, 1, uint8_t{254}, uint8_t{255}, uint8_t{0}));
  const read_event& slide = r.patterns[0][2];
  EXPECT_EQ(std::tie(slide.row, slide.note, slide.volume, slide.command, slide.info),
            std::make_tuple(63, uint8_t{255}, uint8_t{255}, uint8_t{4}, uint8_t{0xF1}));
  const read_event& volume = r.patterns[0][3];
  EXPECT_EQ(std::tie(volume.row, volume.channel, volume.note, volume.volume),
            std::make_tuple(63, 1, uint8_t{255}, uint8_t{12}));
  // An empty pattern is still written, and it still has 64 rows.
  EXPECT_TRUE(r.patterns[1].empty());
}

TEST(s3m_writer, the_player_loads_what_was_written) {
  const std::string path = (scratch_folder("writer") / "small.s3m").string();
  const std::vector<uint8_t> bytes = s3m_file_bytes(small_module());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
  module_summary s;
  ASSERT_EQ(read_module_summary(path, s), "");
  EXPECT_EQ(s.title, "small");
  EXPECT_NE(s.format.find("S3M"), std::string::npos) << s.format;
  EXPECT_EQ(s.channels, 2);
  EXPECT_EQ(s.instruments, 1);
  // The player's own order list keeps the 255 marker that the writer appended.
  EXPECT_EQ(s.order_patterns, (std::vector<int>{0, 1, 0, 255}));
  EXPECT_EQ(s.pattern_rows, (std::vector<int>{64, 64}));
}

TEST(s3m_writer, refuses_what_the_format_cannot_hold) {
  // Each entry breaks a module that is valid by exactly one step: 28 title characters, a 17th
  // channel, pan 16, loop start equal to loop end, 64001 frames, volume 65, a note on channel 2 of
  // two, instrument 2 of one, or semitone 12.
  const std::pair<const char*, std::function<void(s3m_module&)>> faults[] = {
      {"title of 28 characters", [](s3m_module& m) { m.title = std::string(28, 'x'); }},
      {"seventeen channels", [](s3m_module& m) { m.channel_pans.assign(17, 8); }},
      {"pan 16", [](s3m_module& m) { m.channel_pans[0] = 16; }},
      {"order of a missing pattern", [](s3m_module& m) { m.orders.push_back(2); }},
      {"no orders", [](s3m_module& m) { m.orders.clear(); }},
      {"loop past the end", [](s3m_module& m) { m.instruments[0].loop_end = 101; }},
      {"empty loop", [](s3m_module& m) { m.instruments[0].loop_start = 100; }},
      {"sample of 64001", [](s3m_module& m) { m.instruments[0].pcm.resize(64001); }},
      {"C4 speed of 65536", [](s3m_module& m) { m.instruments[0].c4_speed = 65536; }},
      {"volume 65", [](s3m_module& m) { m.patterns[0][1][0].volume = 65; }},
      {"event on an unused channel", [](s3m_module& m) { m.patterns[1][0][2].note = s3m_note(4, 0); }},
      {"instrument 2 of 1", [](s3m_module& m) { m.patterns[1][0][0].instrument = 2; }},
      {"semitone 12", [](s3m_module& m) { m.patterns[1][0][0].note = 0x4C; }},
      {"effect that is no letter", [](s3m_module& m) { m.patterns[1][0][0].command = '1'; }},
  };
  for (const auto& [name, fault] : faults) {
    // Starting again from the module that the first test accepts keeps each refusal down to its
    // one fault.
    s3m_module m = small_module();
    fault(m);
    EXPECT_THROW(s3m_file_bytes(m), std::invalid_argument) << name;
  }
}

}  // namespace
