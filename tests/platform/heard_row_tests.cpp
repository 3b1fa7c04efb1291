// heard_row_tests.cpp: the row reported is the one whose first sample a device is playing,
// for simulated devices that take buffers at a known pace and play their samples at a steady rate.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/xmp/module_player.h"
#include "platform/xmp/music_stream.h"
#include "tests/platform/s3m_writer.h"
#include "tests/platform/temp_file.h"

using zelto::xmp::heard_row;
using zelto::xmp::mixed_tick;
using zelto::xmp::module_player;
using zelto::xmp::music_stream;

namespace {

constexpr int rate = 44100;
constexpr int64_t ns_per_second = 1'000'000'000;
constexpr int64_t probe_step_ns = 250'000;
constexpr int64_t tolerance_ns = 5'000'000;
// Tempo 125 gives 882 frames a tick at 44100 Hz; speed 2 makes a row 40 ms long.
constexpr uint8_t test_speed = 2;
constexpr int64_t row_frames = 2 * 882;

struct song_row {
  int16_t position;
  int16_t row;
  bool operator==(const song_row&) const = default;
};

struct reported_row {
  int64_t time_ns;
  song_row where;
};

struct simulated_device {
  const char* name;
  int buffer_frames;
  int64_t queued_frames;    // played ahead of each buffer it takes
  int64_t max_lateness_ns;  // each buffer is taken up to this late, its samples still played on time
};

struct song_case {
  const char* name;
  s3m_song song;
  std::vector<song_row> rows;  // the rows in the order heard, from the song's start
};

void append_rows(std::vector<song_row>& rows, int position, int first, int last) {
  for (int row = first; row <= last; ++row)
    rows.push_back({static_cast<int16_t>(position), static_cast<int16_t>(row)});
}

s3m_song test_song(std::vector<uint8_t> orders, int patterns) {
  s3m_song song = plain_song(patterns);
  song.speed = test_speed;
  song.orders = std::move(orders);
  return song;
}

std::vector<song_case> song_cases() {
  std::vector<song_case> cases;
  {
    song_case plain{"plain_then_restart", test_song({0, 1}, 2), {}};
    append_rows(plain.rows, 0, 0, 63);
    append_rows(plain.rows, 1, 0, 63);
    append_rows(plain.rows, 0, 0, 20);
    cases.push_back(plain);
  }
  {
    song_case broken{"pattern_break", test_song({0, 1}, 2), {}};
    broken.song.patterns[0].push_back({10, 1, 255, 3, 0x05});  // C05 at row 10: on to row 5 of the next order
    append_rows(broken.rows, 0, 0, 10);
    append_rows(broken.rows, 1, 5, 63);
    append_rows(broken.rows, 0, 0, 10);
    append_rows(broken.rows, 1, 5, 30);
    cases.push_back(broken);
  }
  {
    song_case jump{"position_jump", test_song({0, 1, 2}, 3), {}};
    jump.song.patterns[0].push_back({3, 1, 255, 2, 2});  // B02 at row 3
    append_rows(jump.rows, 0, 0, 3);
    append_rows(jump.rows, 2, 0, 63);
    append_rows(jump.rows, 0, 0, 3);
    append_rows(jump.rows, 2, 0, 63);
    cases.push_back(jump);
  }
  {
    song_case marker{"marker_entry_skipped", test_song({0, 254, 1}, 2), {}};
    append_rows(marker.rows, 0, 0, 63);
    append_rows(marker.rows, 2, 0, 63);
    append_rows(marker.rows, 0, 0, 20);
    cases.push_back(marker);
  }
  return cases;
}

void PrintTo(const song_case& song, std::ostream* out) { *out << song.name; }
void PrintTo(const simulated_device& device, std::ostream* out) { *out << device.name; }

const simulated_device devices[] = {
    {"buffer_1024_nothing_queued", 1024, 0, 0},
    {"buffer_1024_one_queued", 1024, 1024, 0},
    {"buffer_4096_one_queued", 4096, 4096, 0},
    {"buffer_512_late_by_up_to_2ms", 512, 2048, 2'000'000},
};

// When the device plays frame `sample`.
int64_t played_at_ns(int64_t sample, const simulated_device& device) {
  return (sample + device.queued_frames) * ns_per_second / rate;
}

// A fixed spread of lateness, the same on every run.
int64_t lateness_ns(int buffer, const simulated_device& device) {
  return device.max_lateness_ns == 0 ? 0 : (buffer * 7919 % 1000) * device.max_lateness_ns / 1000;
}

struct heard_run {
  std::vector<reported_row> reports;  // each change of the reported row, when first seen
  int64_t worst_prediction_error_ns;  // of the time of the next row start, as a wait uses it
};

heard_run play(const song_case& song, const simulated_device& device, int64_t duration_ns) {
  const std::string path = temp_file(std::string(song.name) + ".s3m");
  write_s3m(path, song.song);
  module_player player;
  EXPECT_EQ(player.load(path.c_str()), "");
  EXPECT_EQ(player.start({rate, 2, 16}), "");
  music_stream stream;
  stream.start(&player, device.queued_frames, false);
  std::vector<uint8_t> buffer(static_cast<size_t>(device.buffer_frames) * 4);

  heard_run run{{}, 0};
  int next_buffer = 0;
  for (int64_t now = 0; now < duration_ns; now += probe_step_ns) {
    for (;;) {
      const int64_t due = int64_t{next_buffer} * device.buffer_frames * ns_per_second / rate;
      const int64_t taken = due + lateness_ns(next_buffer, device);
      if (taken > now) break;
      stream.fill(buffer.data(), static_cast<int>(buffer.size()), taken);
      ++next_buffer;
    }
    const heard_row heard = stream.row_heard_at(now);
    const song_row where{heard.position, heard.row};
    if (run.reports.empty() || !(run.reports.back().where == where)) run.reports.push_back({now, where});
    // The next row of the song starts at a whole number of rows from the start.
    const int64_t rows_heard = static_cast<int64_t>(run.reports.size());
    const int64_t next_start = played_at_ns(rows_heard * row_frames, device);
    if (const std::optional<int64_t> predicted = stream.next_row_time(now)) {
      run.worst_prediction_error_ns =
          std::max(run.worst_prediction_error_ns, std::abs(*predicted - next_start));
    }
  }
  return run;
}

class heard_row_test : public testing::TestWithParam<std::tuple<song_case, simulated_device>> {};

TEST_P(heard_row_test, rows_change_together_when_their_first_sample_is_played) {
  const auto& [song, device] = GetParam();
  const int64_t duration_ns = played_at_ns(static_cast<int64_t>(song.rows.size()) * row_frames, device);
  const heard_run run = play(song, device, duration_ns);

  ASSERT_EQ(run.reports.size(), song.rows.size());
  for (size_t index = 0; index < song.rows.size(); ++index) {
    SCOPED_TRACE("row " + std::to_string(index) + " heard");
    EXPECT_EQ(run.reports[index].where, song.rows[index]);
    if (index == 0) continue;  // the song's first row is reported from the start
    const int64_t first_sample_played = played_at_ns(static_cast<int64_t>(index) * row_frames, device);
    EXPECT_LE(std::abs(run.reports[index].time_ns - first_sample_played), tolerance_ns);
  }
  EXPECT_LE(run.worst_prediction_error_ns, tolerance_ns);
}

std::string case_name(const testing::TestParamInfo<heard_row_test::ParamType>& info) {
  return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

std::vector<std::tuple<song_case, simulated_device>> all_cases() {
  std::vector<std::tuple<song_case, simulated_device>> cases;
  const std::vector<song_case> songs = song_cases();
  // Every song on a plain device, and the pattern break on every device.
  for (const song_case& song : songs) cases.emplace_back(song, devices[1]);
  for (const simulated_device& device : devices) {
    if (&device != &devices[1]) cases.emplace_back(songs[1], device);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(songs_and_devices, heard_row_test, testing::ValuesIn(all_cases()), case_name);

TEST(music_stream, hands_out_the_mixed_ticks_whole_across_buffers_of_any_size) {
  const std::string path = temp_file("split.s3m");
  write_s3m(path, plain_song(1));
  module_player reference;
  ASSERT_EQ(reference.load(path.c_str()), "");
  ASSERT_EQ(reference.start({rate, 2, 16}), "");
  std::vector<uint8_t> expected;
  while (expected.size() < 200'000) {
    const mixed_tick tick = reference.render_tick();
    expected.insert(expected.end(), tick.sound, tick.sound + tick.frames * 4);
  }

  module_player player;
  ASSERT_EQ(player.load(path.c_str()), "");
  ASSERT_EQ(player.start({rate, 2, 16}), "");
  music_stream stream;
  stream.start(&player, 0, false);
  std::vector<uint8_t> streamed;
  const int sizes[] = {4, 1000, 3528, 3532, 12000};  // frames; 882 a tick
  for (int call = 0; streamed.size() < 190'000; ++call) {
    std::vector<uint8_t> buffer(static_cast<size_t>(sizes[call % 5]) * 4, 0xAA);
    stream.fill(buffer.data(), static_cast<int>(buffer.size()), 0);
    streamed.insert(streamed.end(), buffer.begin(), buffer.end());
  }
  ASSERT_TRUE(std::equal(streamed.begin(), streamed.end(), expected.begin()));
}

}  // namespace
