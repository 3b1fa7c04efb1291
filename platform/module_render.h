// module_render.h: plays a module file through the module player as fast as it mixes, into
// 16-bit stereo PCM, noting where each row starts. For tests and asset tools, not the show.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the player reads from a module file.
struct module_summary {
  std::string title;
  std::string format;  // the player's name for the format and the tracker
  int channels = 0;
  int instruments = 0;
  std::vector<int> order_patterns;  // the order list as loaded: a pattern number per entry
  std::vector<int> pattern_rows;    // rows of each pattern
  int64_t duration_ms = 0;          // the player's own measure of the song, from start to end or loop
};

// The start of a row in the rendered sound.
struct module_row_start {
  int64_t frame;  // index of the row's first stereo frame in the PCM
  int position;   // order position
  int row;        // pattern row
};

struct module_rendering {
  int sample_rate = 0;
  std::vector<int16_t> pcm;  // interleaved left and right
  std::vector<module_row_start> rows;
};

// Throws std::runtime_error when the player cannot load the file.
module_summary read_module_summary(const std::string& file_name);

// Plays the file from its start until the song ends or loops back, or, when stop_position is
// not negative, until that order position starts. Throws std::runtime_error on failure.
module_rendering render_module(const std::string& file_name, int sample_rate, int stop_position = -1);

// Writes a rendering as a 16-bit stereo WAV file; throws std::runtime_error on failure.
void write_wav(const std::string& file_name, const module_rendering& sound);
