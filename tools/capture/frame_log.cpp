// frame_log.cpp: the frame log's lines and the file they go to.
#include "tools/capture/frame_log.h"

#include <zlib.h>

#include <cstdio>
#include <utility>

#include "tools/capture/file_error.h"

namespace {

constexpr const char* header = "# frame time_s position row scene copies screen_crc32 palette_crc32\n";

uint32_t crc_of(const uint8_t* bytes, size_t size) {
  // The first crc32 call returns zlib's starting value, so each CRC covers only these bytes and no
  // earlier ones.
  return static_cast<uint32_t>(crc32(crc32(0, nullptr, 0), bytes, static_cast<uInt>(size)));
}

}  // namespace

std::string frame_log_line(const video_frame& frame, int fps, music_reading music) {
  // The frame's time k/fps in seconds, cut to six decimals.
  const int64_t micros = frame.number * 1'000'000 / fps;
  char line[160];
  std::snprintf(line, sizeof line, "%lld %lld.%06lld %d %d %d %lld %08x %08x",
                static_cast<long long>(frame.number), static_cast<long long>(micros / 1'000'000),
                static_cast<long long>(micros % 1'000'000), music.position, music.row, frame.picture.scene,
                static_cast<long long>(frame.picture.copies),
                crc_of(frame.picture.screen.data(), frame.picture.screen.size()),
                crc_of(frame.picture.dac.data(), frame.picture.dac.size()));
  return line;
}

frame_log::frame_log(const std::string& path)
    : path_(path), output_(path, "Cannot write the frame log"), file_(fdopen(output_.fd(), "w")) {
  if (file_ == nullptr) throw_file_error("Cannot write the frame log", path_);
  // From here fclose on file_ closes the descriptor.
  output_.hand_over_fd();
  // The header is the first line, so the log names its columns before any frame.
  check(std::fputs(header, file_) >= 0);
}

frame_log::~frame_log() { abandon(); }

void frame_log::write(const video_frame& frame, int fps, music_reading music) {
  const std::string line = frame_log_line(frame, fps, music);
  check(std::fputs(line.c_str(), file_) >= 0 && std::fputc('\n', file_) != EOF);
}

void frame_log::finish() {
  // file_ becomes null before the close, so a later abandon, from check or the destructor, does
  // not close the stream again.
  std::FILE* file = std::exchange(file_, nullptr);
  const bool flushed = std::fflush(file) == 0;
  // fclose may change errno, so the flush's reason is kept and wins when both fail.
  const int flush_errno = errno;
  const bool closed = std::fclose(file) == 0;
  if (!flushed) errno = flush_errno;
  check(flushed && closed);
  output_.commit();
}

void frame_log::abandon() noexcept {
  if (file_ != nullptr) std::fclose(std::exchange(file_, nullptr));
  output_.abandon();  // nothing left to remove once the log has its name
}

void frame_log::check(bool ok) {
  if (ok) return;
  // abandon may change errno; it is put back so the thrown message gives the failed write's
  // reason.
  const int reason = errno;
  abandon();
  errno = reason;
  throw_file_error("Cannot write the frame log", path_);
}
