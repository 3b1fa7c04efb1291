// module_player.h: a module loaded into libxmp and mixed one tick at a time, each tick
// tagged with where it lies in the song. Used by the real and the headless platform alike, and
// by the tests' and benchmarks' rendering of modules.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/xmp/song_source.h"

namespace zelto::xmp {

struct module_file;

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

class module_player : public song_source {
 public:
  module_player();
  ~module_player() override;
  module_player(const module_player&) = delete;
  module_player& operator=(const module_player&) = delete;

  // Loads an S3M module; returns an empty string, or a message naming the file and the cause.
  std::string load(const char* file_name) override;
  // The loaded module as the player read it; only after a load that succeeded.
  module_summary summary() const;
  // Starts mixing from the first row of order position `position`, every channel silent; returns
  // an empty string or what went wrong.
  std::string start(const output_format& format, int16_t position = 0) override;
  // Mixes the next tick. After the song's last order it goes on from the restart position.
  mixed_tick render_tick() override;
  void stop() override;
  const output_format& format() const override { return format_; }

 private:
  // A plain S3M module, from the bytes read; anything else through the player's own reading.
  std::string load_s3m(const char* file_name, const module_file& file);
  std::string load_by_name(const char* file_name);

  char* context_;  // libxmp's handle (its xmp_context type)
  bool loaded_ = false;
  bool started_ = false;
  output_format format_;
};

}  // namespace zelto::xmp
