// module_render.h: a module file played through the module player as fast as it mixes, into
// 16-bit stereo PCM, noting where each row starts. For tests and benchmarks, not the show.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/xmp/module_player.h"

// What the player read from a module, as the tests look at it.
using zelto::xmp::module_summary;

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

// Reads the file into `summary`; returns an empty string, or what the player could not read.
std::string read_module_summary(const std::string& file_name, module_summary& summary);

// Plays the file from its start into `sound` until the song ends or loops back, or, when
// stop_position is not negative, until that order position starts. Returns an empty string, or
// what stopped the player.
std::string render_module(const std::string& file_name, int sample_rate, module_rendering& sound,
                          int stop_position = -1);

// Writes a rendering as a 16-bit stereo WAV file; returns an empty string, or what went wrong.
std::string write_wav(const std::string& file_name, const module_rendering& sound);
