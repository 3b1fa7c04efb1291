// A second opinion: openmpt123 loads the song without complaint and agrees with libxmp on its
// orders, its length and the moments every position and the show's points within patterns come.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "tests/music/music_files.h"
#include "tests/music/s3m_reader.h"
#include "tools/compose/s3m_writer.h"
#include "tools/compose/score.h"

namespace {

struct openmpt_info {
  std::string type;
  int orders = -1, channels = -1;
  double seconds = -1;
};

// openmpt123 --info, which reports problems on its standard output and error streams.
openmpt_info ask_openmpt(const std::string& path) {
  const command_output r = run_command(std::string(OPENMPT123) + " --info '" + path + "'");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_FALSE(mentions(r.out, "error") || mentions(r.out, "warning")) << r.out;
  openmpt_info info;
  info.type = value_after(r.out, "Type");
  const std::string orders = value_after(r.out, "Orders"), channels = value_after(r.out, "Channels");
  const std::string duration = value_after(r.out, "Duration");  // minutes:seconds
  if (!orders.empty()) info.orders = std::stoi(orders);
  if (!channels.empty()) info.channels = std::stoi(channels);
  if (duration.size() > 3)
    info.seconds = std::stoi(duration) * 60 + std::stod(duration.substr(duration.find(':') + 1));
  return info;
}

TEST(players, agree_on_the_songs_orders_channels_and_length) {
  const openmpt_info info = ask_openmpt(song_path());
  module_summary xmp;
  ASSERT_EQ(read_module_summary(song_path(), xmp), "");
  EXPECT_EQ(info.type, "s3m");
  EXPECT_EQ(info.orders, song_positions_played);
  EXPECT_EQ(xmp.order_patterns.size(), static_cast<size_t>(song_positions_played + 1));  // and its end marker
  EXPECT_EQ(info.channels, xmp.channels);
  EXPECT_GE(info.seconds, 140);
  EXPECT_LE(info.seconds, 170);
  EXPECT_NEAR(info.seconds, static_cast<double>(xmp.duration_ms) / 1000.0, 0.005);
}

// openmpt123 reports a song's length; a copy of the song whose order list ends just before
// position p lasts exactly until p starts, so the lengths of such copies time every position.
TEST(players, agree_on_when_every_position_starts) {
  const std::vector<uint8_t> bytes = read_file_bytes(song_path());
  const std::vector<module_row_start>& rows = song_rendering().rows;
  constexpr size_t order_list = 0x60;
  for (int p = 1; p <= 20; ++p) {
    std::vector<uint8_t> cut = bytes;
    std::fill(cut.begin() + static_cast<long>(order_list) + p,
              cut.begin() + order_list + song_positions_played, 255);
    const std::string path = (scratch_folder("players") / ("until-" + std::to_string(p) + ".s3m")).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(cut.data()), static_cast<long>(cut.size()));
    const double xmp_start =
        static_cast<double>(rows[static_cast<size_t>(p * rows_per_pattern)].frame) / test_sample_rate;
    EXPECT_NEAR(ask_openmpt(path).seconds, xmp_start, 0.005) << "position " << p;
  }
}

// Within a pattern: a copy of the song that ends with a pattern break just before row r of
// position p lasts until that row would start.
TEST(players, agree_on_when_the_shows_points_within_a_pattern_come) {
  const std::vector<module_row_start>& rows = song_rendering().rows;
  for (const auto& [position, row] : {std::pair{1, 32}, {12, 46}, {19, 48}}) {
    s3m_module copy = compose_song();
    copy.patterns.push_back(copy.patterns[copy.orders[static_cast<size_t>(position)]]);
    copy.patterns.back()[static_cast<size_t>(row - 1)][0].command = 'C';
    copy.orders.resize(static_cast<size_t>(position + 1));
    copy.orders.back() = static_cast<uint8_t>(copy.patterns.size() - 1);
    const std::string path = (scratch_folder("players") / "until-row.s3m").string();
    const std::vector<uint8_t> bytes = s3m_file_bytes(copy);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    const module_row_start& start = rows[static_cast<size_t>(position * rows_per_pattern + row)];
    EXPECT_NEAR(ask_openmpt(path).seconds, static_cast<double>(start.frame) / test_sample_rate, 0.005)
        << "position " << position << " row " << row;
  }
}

TEST(players, agree_that_the_fast_variant_plays_in_under_twenty_seconds) {
  const openmpt_info info = ask_openmpt(fast_song_path());
  EXPECT_EQ(info.orders, song_positions_played);
  EXPECT_LT(info.seconds, 20);
  // openmpt123 rounds each tick to whole samples at 48 kHz: up to one sample in each of the 1344 ticks.
  module_summary xmp;
  ASSERT_EQ(read_module_summary(fast_song_path(), xmp), "");
  EXPECT_NEAR(info.seconds, static_cast<double>(xmp.duration_ms) / 1000.0, 1344.0 / 48000);
}

}  // namespace
