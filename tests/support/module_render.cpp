// module_render.cpp: the module player driven one tick at a time, so that every row start is known
// to the sample; WAV through the capture's sound file.
#include "tests/support/module_render.h"

#include <exception>

#include "tools/capture/sound_file.h"

using zelto::xmp::mixed_tick;
using zelto::xmp::module_player;
using zelto::xmp::output_format;

// Loads the file into a player of its own, which ends with the call; `summary` is written only
// when the load reports no error, so on failure the caller's summary is left as it was.
std::string read_module_summary(const std::string& file_name, module_summary& summary) {
  module_player player;
  const std::string error = player.load(file_name.c_str());
  if (error.empty()) summary = player.summary();
  return error;
}

// `sound` is reset only after both load and start succeed, so an error leaves it untouched; each
// mixed tick then appends its samples, and a row's frame is the PCM length in stereo frames before
// that tick's samples, e.g. 1764 samples mixed make the next row start at frame 882.
std::string render_module(const std::string& file_name, int sample_rate, module_rendering& sound,
                          int stop_position) {
  module_player player;
  if (std::string error = player.load(file_name.c_str()); !error.empty()) return error;
  if (std::string error = player.start(output_format{sample_rate, 2, 16}); !error.empty()) return error;
  sound = module_rendering{};
  sound.sample_rate = sample_rate;
  for (;;) {
    const mixed_tick tick = player.render_tick();
    // The test comes before anything is recorded, so the tick that loops back or reaches
    // stop_position adds neither a row nor samples to the rendering.
    if (tick.loop_count > 0 || (stop_position >= 0 && tick.position >= stop_position)) break;
    if (tick.row_start)
      sound.rows.push_back({static_cast<int64_t>(sound.pcm.size() / 2), tick.position, tick.row});
    // The player was started with 2 channels of 16 bits, so the tick's bytes are read as
    // interleaved int16 pairs, `frames` * 2 values.
    const auto* samples = reinterpret_cast<const int16_t*>(tick.sound);
    sound.pcm.insert(sound.pcm.end(), samples, samples + static_cast<ptrdiff_t>(tick.frames) * 2);
  }
  return {};
}

std::string write_wav(const std::string& file_name, const module_rendering& sound) {
  try {
    sound_file file(file_name, sound.sample_rate);
    file.write(sound.pcm);
    file.close();
  } catch (const std::exception& error) {
    return error.what();
  }
  return {};
}
