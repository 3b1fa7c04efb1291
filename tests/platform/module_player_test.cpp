// module_player_test.cpp: a module that cannot be played is refused with a message naming
// the file and the cause; a good one mixes ticks in the chosen format.
#include "platform/xmp/module_player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/platform/s3m_writer.h"

namespace {

std::string temp_path(const std::string& name) {
  return (std::filesystem::path(testing::TempDir()) / name).string();
}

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

struct refusal {
  const char* name;
  std::vector<uint8_t> contents;  // empty: no file at all
  const char* cause;
};

TEST(module_player, refuses_what_it_cannot_play_naming_file_and_cause) {
  const std::vector<uint8_t> good = s3m_bytes(plain_song(2));
  const refusal cases[] = {
      {"missing.s3m", {}, "No such file or directory"},
      {"noise.s3m", std::vector<uint8_t>(3000, 0x5A), "not in a format the player knows"},
      {"cut.s3m", std::vector<uint8_t>(good.begin(), good.begin() + 300), "damaged or cut short"},
      {"other.mod", other_format_module(), "is not an S3M module"},
  };
  for (const refusal& item : cases) {
    SCOPED_TRACE(item.name);
    const std::string path = temp_path(item.name);
    std::filesystem::remove(path);
    if (!item.contents.empty()) write_bytes(path, item.contents);
    module_player player;
    const std::string message = player.load(path.c_str());
    EXPECT_NE(message.find("\"" + path + "\""), std::string::npos) << message;
    EXPECT_NE(message.find(item.cause), std::string::npos) << message;
    EXPECT_NE(player.start({}), "");
  }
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
