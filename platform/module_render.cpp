// module_render.cpp: libxmp driven one tick at a time, so that every row start is known to the frame.
#include "platform/module_render.h"

#include <xmp.h>

#include <fstream>
#include <memory>
#include <stdexcept>

namespace {

// A player context with a module loaded, released and freed however the caller leaves.
class loaded_module {
 public:
  // The context is owned by context_ with xmp_free_context as its deleter, so when loading throws,
  // the context is still freed even though ~loaded_module does not run.
  explicit loaded_module(const std::string& file_name) : context_(xmp_create_context(), &xmp_free_context) {
    if (context_ == nullptr) throw std::runtime_error("cannot create a module player");
    if (xmp_load_module(context_.get(), file_name.c_str()) != 0)
      throw std::runtime_error("cannot load module " + file_name);
  }
  // The player is ended only if start succeeded, and the module is released here, before context_
  // frees the context after this body.
  ~loaded_module() {
    if (playing_) xmp_end_player(context_.get());
    xmp_release_module(context_.get());
  }
  loaded_module(const loaded_module&) = delete;
  loaded_module& operator=(const loaded_module&) = delete;

  xmp_context get() const { return context_.get(); }
  // playing_ is set only after xmp_start_player succeeds, so the destructor never ends a player
  // that did not start.
  void start(int sample_rate) {
    if (xmp_start_player(context_.get(), sample_rate, 0) != 0)
      throw std::runtime_error("cannot start the player");
    playing_ = true;
  }

 private:
  std::unique_ptr<char, void (*)(xmp_context)> context_;
  bool playing_ = false;
};

// Writes the lowest byte first: for example, 44100 (0xAC44) with 4 bytes becomes 44 AC 00 00.
void put_le(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

module_summary read_module_summary(const std::string& file_name) {
  loaded_module module(file_name);
  xmp_module_info info{};
  xmp_get_module_info(module.get(), &info);
  const xmp_module& m = *info.mod;
  module_summary summary;
  summary.title = m.name;
  summary.format = m.type;
  summary.channels = m.chn;
  summary.instruments = m.ins;
  summary.order_patterns.assign(m.xxo, m.xxo + m.len);
  for (int p = 0; p < m.pat; ++p) summary.pattern_rows.push_back(m.xxp[p]->rows);
  // The duration comes from the first sequence only, and is 0 when the player found none.
  summary.duration_ms = info.num_sequences > 0 ? info.seq_data[0].duration : 0;
  return summary;
}

module_rendering render_module(const std::string& file_name, int sample_rate, int stop_position) {
  loaded_module module(file_name);
  module.start(sample_rate);
  module_rendering sound;
  sound.sample_rate = sample_rate;
  for (;;) {
    if (xmp_play_frame(module.get()) != 0) break;
    xmp_frame_info frame{};
    xmp_get_frame_info(module.get(), &frame);
    // This check comes before anything is appended, so the tick that loops back or reaches
    // stop_position adds neither a row nor sound.
    if (frame.loop_count > 0 || (stop_position >= 0 && frame.pos >= stop_position)) break;
    // frame.frame 0 is a row's first tick. The PCM holds interleaved pairs, so after 1000 samples
    // the row starts at frame 500.
    if (frame.frame == 0)
      sound.rows.push_back({static_cast<int64_t>(sound.pcm.size() / 2), frame.pos, frame.row});
    const auto* samples = static_cast<const int16_t*>(frame.buffer);
    // buffer_size counts bytes, so halving it gives the number of 16-bit samples.
    sound.pcm.insert(sound.pcm.end(), samples, samples + frame.buffer_size / 2);
  }
  return sound;
}

void write_wav(const std::string& file_name, const module_rendering& sound) {
  std::ofstream out(file_name, std::ios::binary);
  const auto data_bytes = static_cast<uint32_t>(sound.pcm.size() * 2);
  const auto rate = static_cast<uint32_t>(sound.sample_rate);
  out.write("RIFF", 4);
  // 36 is the 4 bytes of "WAVE", the 24-byte format chunk and the 8-byte data header.
  put_le(out, 36 + data_bytes, 4);
  out.write("WAVEfmt ", 8);
  put_le(out, 16, 4);  // format chunk size
  put_le(out, 1, 2);   // integer PCM
  put_le(out, 2, 2);   // stereo
  put_le(out, rate, 4);
  put_le(out, rate * 4, 4);  // bytes per second
  put_le(out, 4, 2);         // bytes per frame
  put_le(out, 16, 2);        // bits per sample
  out.write("data", 4);
  put_le(out, data_bytes, 4);
  // The cast keeps the two's-complement bits, so -1 is written as FF FF.
  for (int16_t s : sound.pcm) put_le(out, static_cast<uint16_t>(s), 2);
  // A stream failure stays set, so this one check at the end also catches a failure in any earlier
  // write.
  if (!out) throw std::runtime_error("cannot write " + file_name);
}
