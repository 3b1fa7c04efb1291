// module_player.h: a module loaded into libxmp and mixed one tick at a time, each tick
// tagged with where it lies in the song. Used by the real and the headless platform alike, and
// by the tests' and benchmarks' rendering of modules.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct module_file;

// The sound the player mixes: rate in Hz, 1 or 2 channels, 8 (unsigned) or 16 (signed) bits.
struct output_format {
  int rate = 44100;
  int channels = 2;
  int bits = 16;
  int frame_bytes() const { return channels * bits / 8; }
};

// One mixed tick. `sound` stays valid until the next tick is mixed.
struct mixed_tick {
  const uint8_t* sound;
  int frames;
  int16_t position;  // index in the song's order list
  int16_t row;
  bool row_start;  // the tick is the first of its row
  int loop_count;  // times the song has reached its end and started over (libxmp's own count)
};

// What the player read from a module file.
struct module_summary {
  std::string title;
  std::string format;  // the player's name for the format and the tracker
  int channels = 0;
  int instruments = 0;
  std::vector<int> order_patterns;  // the order list as loaded: a pattern number per entry
  std::vector<int> pattern_rows;    // rows of each pattern
  int64_t duration_ms = 0;          // the player's own measure of the song, from start to end or loop
};

class module_player {
 public:
  module_player();
  ~module_player();
  module_player(const module_player&) = delete;
  module_player& operator=(const module_player&) = delete;

  // Loads an S3M module; returns an empty string, or a message naming the file and the cause.
  std::string load(const char* file_name);
  // The loaded module as the player read it; only after a load that succeeded.
  module_summary summary() const;
  // Starts mixing from the song's start; returns an empty string or what went wrong.
  std::string start(const output_format& format);
  // Mixes the next tick. After the song's last order it goes on from the restart position.
  mixed_tick render_tick();
  void stop();
  const output_format& format() const { return format_; }

 private:
  // A plain S3M module, from the bytes read; anything else through the player's own reading.
  std::string load_s3m(const char* file_name, const module_file& file);
  std::string load_by_name(const char* file_name);

  char* context_;  // libxmp's handle (its xmp_context type)
  bool loaded_ = false;
  bool started_ = false;
  output_format format_;
};
