// fuzz_module.cpp: any bytes as the module, through the music kit's own path: loaded or refused
// with a message that names the file, and a loaded one played for two seconds of ticks into the
// stream an audio device reads, the heard row looked up after each buffer as the show does.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/xmp/module_player.h"
#include "platform/xmp/music_stream.h"

using zelto::xmp::heard_row;
using zelto::xmp::module_player;
using zelto::xmp::music_stream;
using zelto::xmp::output_format;

namespace {

// The show's output: 44100 Hz, 16-bit stereo, in buffers of 1024 frames.
constexpr output_format format{44100, 2, 16};
constexpr int buffer_frames = 1024;
constexpr int buffers = 2 * 44100 / buffer_frames;
constexpr int64_t buffer_ns = int64_t{buffer_frames} * 1'000'000'000 / 44100;

// Where each input is written for the player, which loads from files (and reads them whole).
const std::string module_path = "/tmp/zelto-fuzz-module-" + std::to_string(getpid()) + ".s3m";

void require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (std::FILE* file = std::fopen(module_path.c_str(), "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  module_player player;
  const std::string refusal = player.load(module_path.c_str());
  std::remove(module_path.c_str());
  if (!refusal.empty()) {
    require(refusal.find("\"" + module_path + "\"") != std::string::npos);
    return 0;
  }
  require(player.start(format).empty());
  music_stream stream;
  stream.start(&player, 0, false);
  std::vector<uint8_t> buffer(buffer_frames * format.frame_bytes());
  for (int64_t i = 0; i < buffers; ++i) {
    stream.fill(buffer.data(), static_cast<int>(buffer.size()), i * buffer_ns);
    const heard_row heard = stream.row_heard_at(i * buffer_ns + buffer_ns / 2);
    require(heard.position >= 0 && heard.position < 256 && heard.row >= 0 && heard.row < 256);
    require(heard.first_sample >= 0 && heard.first_sample <= (i + 1) * buffer_frames);
    if (const auto next = stream.next_row_time(i * buffer_ns)) require(*next >= 0);
  }
  return 0;
}
