// libxmp_reference.cpp: libxmp's frame-by-frame player, used directly.
#include "tests/capture/libxmp_reference.h"

#include <unistd.h>
#include <xmp.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

// Plays the module tick by tick from the first row of order position `position`, handing each
// tick's frame info to `take` until it returns false.
template <typename Take>
void play(const std::string& module, int rate, int position, Take take) {
  // Each call makes its own context and player, so every listing or mix starts from a fresh player
  // and shares no state with other calls.
  xmp_context context = xmp_create_context();
  if (xmp_load_module(context, module.c_str()) != 0) throw std::runtime_error("libxmp cannot load " + module);
  xmp_start_player(context, rate, 0);
  // The seek comes before the first xmp_play_frame, so the first tick handed to `take` is already
  // the first tick of that order position.
  if (position != 0) xmp_set_position(context, position);
  xmp_frame_info info;
  // The do-while plays and hands over at least one tick before `take` can stop the loop.
  do {
    xmp_play_frame(context);
    xmp_get_frame_info(context, &info);
  } while (take(info));
  xmp_end_player(context);
  xmp_release_module(context);
  xmp_free_context(context);
}

}  // namespace

std::vector<reference_row> libxmp_rows(const std::string& module, int rate, int position) {
  std::vector<reference_row> rows;
  int64_t sample = 0;
  play(module, rate, position, [&](const xmp_frame_info& info) {
    // loop_count turns positive once the player has started the song over; that tick is neither
    // recorded nor counted.
    if (info.loop_count > 0) return false;
    // A row is recorded only on its first tick (frame 0), at the number of samples mixed by all
    // earlier ticks.
    if (info.frame == 0) rows.push_back({sample, info.pos, info.row});
    // buffer_size is in bytes and each 16-bit stereo sample takes 4, so a 3528-byte tick advances
    // the count by 882 samples.
    sample += info.buffer_size / 4;
    return true;
  });
  return rows;
}

std::vector<int16_t> libxmp_sound(const std::string& module, int rate, int64_t samples, int position) {
  std::vector<int16_t> sound;
  play(module, rate, position, [&](const xmp_frame_info& info) {
    const auto* begin = static_cast<const int16_t*>(info.buffer);
    sound.insert(sound.end(), begin, begin + info.buffer_size / 2);
    // `samples` counts stereo samples, so the target is twice that many int16 values.
    return static_cast<int64_t>(sound.size()) < samples * 2;
  });
  // The last tick usually overshoots the target, so the result is trimmed to exactly samples * 2
  // values.
  sound.resize(static_cast<size_t>(samples) * 2);
  return sound;
}

const reference_row& row_at(const std::vector<reference_row>& rows, int64_t time_ns, int rate) {
  size_t i = 0;
  while (i + 1 < rows.size() && sample_ns(rows[i + 1].first_sample, rate) <= time_ns) ++i;
  return rows[i];
}

std::string fast_module() { return ZELTO_FAST_MODULE; }

std::string short_module() {
  // The process id keeps parallel test processes apart; within one process every call writes the
  // same path again.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("zelto-capture-short-" + std::to_string(getpid()) + ".s3m");
  std::ifstream in(fast_module(), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The order list starts at byte 0x60; an entry of 255 ends the song there.
  bytes.at(0x60 + 10) = static_cast<char>(0xFF);
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}
