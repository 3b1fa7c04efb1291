// module_player_tests.cpp: a module that cannot be played is refused with a message naming
// the file and the cause; a good one mixes ticks in the chosen format. What other players play is
// played: a sample cut short by the file's end, a bogus pattern length; and of a huge file only the
// module's own bytes are read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/xmp/module_player.h"
#include "tests/platform/read_bytes.h"
#include "tests/platform/s3m_writer.h"
#include "tests/platform/temp_file.h"

using zelto::xmp::mixed_tick;
using zelto::xmp::module_player;
using zelto::xmp::output_format;

namespace {

std::string temp_path(const std::string& name) { return temp_file(name); }

void write_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A four-channel module of the other common tracker format: 31 empty samples, one pattern.
std::vector<uint8_t> other_format_module() {
  std::vector<uint8_t> bytes(1084 + 1024, 0);
  bytes[950] = 1;  // song length
  bytes[951] = 127;
  const char tag[] = "M.K.";
  std::copy(tag, tag + 4, bytes.begin() + 1080);
  return bytes;
}

// The sound of the first `ticks` ticks, with each tick's position and row; nothing when refused.
std::vector<uint8_t> played(const std::string& path, int ticks) {
  module_player player;
  if (!player.load(path.c_str()).empty() || !player.start({}).empty()) return {};
  std::vector<uint8_t> heard;
  for (int i = 0; i < ticks; ++i) {
    const mixed_tick tick = player.render_tick();
    heard.insert(heard.end(), tick.sound, tick.sound + tick.frames * player.format().frame_bytes());
    heard.push_back(static_cast<uint8_t>(tick.position));
    heard.push_back(static_cast<uint8_t>(tick.row));
  }
  return heard;
}

struct refusal {
  const char* name;
  std::vector<uint8_t> contents;  // empty: no file at all
  const char* cause;
  void (*make)(const std::string& path) = nullptr;  // makes something other than a file
};

TEST(module_player, refuses_what_it_cannot_play_naming_file_and_cause) {
  const std::vector<uint8_t> good = s3m_bytes(plain_song(2));
  const refusal cases[] = {
      {"missing.s3m", {}, "No such file or directory"},
      {"noise.s3m", std::vector<uint8_t>(3000, 0x5A), "not in a format the player knows"},
      {"cut.s3m", std::vector<uint8_t>(good.begin(), good.begin() + 300),
       "damaged or cut short: it holds 300"},
      {"cut-below-256.s3m", std::vector<uint8_t>(good.begin(), good.begin() + 0x70), "damaged or cut short"},
      {"header-only.s3m", std::vector<uint8_t>(good.begin(), good.begin() + 0x60), "damaged or cut short"},
      {"other.mod", other_format_module(), "is not an S3M module"},
      {"folder.s3m",
       {},
       "Is a directory",
       [](const std::string& path) { std::filesystem::create_directory(path); }},
      {"fifo.s3m", {}, "Not a regular file", [](const std::string& path) { mkfifo(path.c_str(), 0600); }},
  };
  for (const refusal& item : cases) {
    SCOPED_TRACE(item.name);
    const std::string path = temp_path(item.name);
    std::filesystem::remove(path);
    if (!item.contents.empty()) write_bytes(path, item.contents);
    if (item.make != nullptr) item.make(path);
    module_player player;
    const std::string message = player.load(path.c_str());
    EXPECT_NE(message.find("\"" + path + "\""), std::string::npos) << message;
    EXPECT_NE(message.find(item.cause), std::string::npos) << message;
    EXPECT_NE(player.start({}), "");
    std::filesystem::remove(path);
  }
}

TEST(module_player, plays_a_sample_cut_short_by_the_files_end_then_silence) {
  s3m_song song = plain_song(2);
  song.sample_last = true;
  const std::vector<uint8_t> whole = s3m_bytes(song);
  // The whole sample is 64 bytes, unsigned: silence is 0x80.
  for (const size_t missing : {size_t{1}, size_t{32}}) {
    SCOPED_TRACE(std::to_string(missing) + " bytes short");
    std::vector<uint8_t> cut(whole.begin(), whole.end() - static_cast<std::ptrdiff_t>(missing));
    std::vector<uint8_t> padded = cut;
    padded.resize(whole.size(), 0x80);
    write_bytes(temp_path("cut.s3m"), cut);
    write_bytes(temp_path("padded.s3m"), padded);
    write_bytes(temp_path("whole.s3m"), whole);
    const std::vector<uint8_t> heard = played(temp_path("cut.s3m"), 400);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard, played(temp_path("padded.s3m"), 400));
    EXPECT_NE(heard, played(temp_path("whole.s3m"), 400));
  }
}

TEST(module_player, takes_a_bogus_pattern_length_from_the_patterns_packed_rows) {
  const std::vector<uint8_t> good = s3m_bytes(plain_song(2));
  write_bytes(temp_path("good.s3m"), good);
  // The last pattern, last in the file: its length field says 65535, far past the file's end.
  std::vector<uint8_t> bogus = good;
  const size_t pointer_at = 0x60 + 2 + 2 * (1 + 1);
  const size_t pattern_at = static_cast<size_t>(bogus[pointer_at] | bogus[pointer_at + 1] << 8) * 16;
  bogus[pattern_at] = 0xFF;
  bogus[pattern_at + 1] = 0xFF;
  write_bytes(temp_path("bogus.s3m"), bogus);
  const std::vector<uint8_t> heard = played(temp_path("bogus.s3m"), 800);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard, played(temp_path("good.s3m"), 800));
}

TEST(module_player, reads_of_a_huge_file_only_what_the_module_holds) {
  const std::vector<uint8_t> module = s3m_bytes(plain_song(2));
  const std::string path = temp_path("huge.s3m");
  write_bytes(path, module);
  // A gibibyte: the module, then zeros that take no room on the disk.
  std::filesystem::resize_file(path, int64_t{1} << 30);
  const int64_t before = bytes_read_so_far();
  module_player player;
  EXPECT_EQ(player.load(path.c_str()), "");
  const int64_t read = bytes_read_so_far() - before;
  EXPECT_GE(read, static_cast<int64_t>(module.size()));
  // The module's parts are looked at a kibibyte at a time, then its bytes read in one go.
  EXPECT_LT(read, 16 * 1024);
  EXPECT_EQ(player.start({}), "");
  std::filesystem::remove(path);
}

TEST(module_player, mixes_ticks_in_each_output_format) {
  const std::string path = temp_path("formats.s3m");
  write_s3m(path, plain_song(1));
  const output_format formats[] = {{44100, 2, 16}, {22050, 1, 16}, {11025, 2, 8}, {48000, 1, 8}};
  for (const output_format& format : formats) {
    SCOPED_TRACE(std::to_string(format.rate) + " Hz " + std::to_string(format.bits) + " bits");
    module_player player;
    ASSERT_EQ(player.load(path.c_str()), "");
    ASSERT_EQ(player.start(format), "");
    const mixed_tick tick = player.render_tick();
    // Tempo 125: a tick lasts 20 ms.
    EXPECT_EQ(tick.frames, format.rate / 50);
    EXPECT_TRUE(tick.row_start);
    // The first row plays a note: the tick is not silence.
    const uint8_t silence = format.bits == 8 ? 0x80 : 0;
    const int bytes = tick.frames * format.frame_bytes();
    EXPECT_TRUE(std::any_of(tick.sound, tick.sound + bytes, [&](uint8_t b) { return b != silence; }));
  }
}

}  // namespace
