// song_source.h: what the music kit plays: a module mixed by libxmp (module_player) or, on the
// headless platform's tests, rows from a script. Each gives the song a tick at a time, each tick
// tagged with where it lies in the song.
#pragma once

#include <cstdint>
#include <string>

namespace zelto::xmp {

// The sound mixed: rate in Hz, 1 or 2 channels, 8 (unsigned) or 16 (signed) bits.
struct output_format {
  int rate = 44100;
  int channels = 2;
  int bits = 16;
  int frame_bytes() const { return channels * bits / 8; }
};

// One mixed tick. `sound` stays valid until the next tick is mixed; null for a song with no sound.
struct mixed_tick {
  const uint8_t* sound;
  int frames;
  int16_t position;  // index in the song's order list
  int16_t row;
  bool row_start;  // the tick is the first of its row
  int loop_count;  // times the song has reached its end and started over (libxmp's own count)
};

class song_source {
 public:
  virtual ~song_source() = default;
  // Reads the song; empty, or a message naming the file and the cause.
  virtual std::string load(const char* file_name) = 0;
  // Starts the song at order position `position` (its first row); empty, or what went wrong.
  virtual std::string start(const output_format& format, int16_t position) = 0;
  // The next tick. After the song's last order it goes on from the restart position.
  virtual mixed_tick render_tick() = 0;
  virtual void stop() = 0;
  // The format of the ticks: the one asked for at the start, or the song's own.
  virtual const output_format& format() const = 0;
};

}  // namespace zelto::xmp
