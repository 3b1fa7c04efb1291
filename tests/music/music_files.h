// music_files.h: what the music tests share: the built modules, a temporary folder, the song
// rendered once through the player, and a way to run the command-line tools.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/module_render.h"

constexpr int test_sample_rate = 44100;
constexpr double row_seconds = 0.12;  // speed 6 at tempo 125
constexpr int rows_per_pattern = 64;
constexpr int song_positions_played = 21;  // order positions 0..20

std::string song_path();       // the module the build composed
std::string fast_song_path();  // its fast variant

// A fresh empty folder for one test, removed when the test program ends.
std::filesystem::path scratch_folder(const std::string& name);

// The song rendered through the player at test_sample_rate, once per test program.
const module_rendering& song_rendering();

struct command_output {
  int status;
  std::string out, err;
};
command_output run_command(const std::string& command_line);

// The word after `label` in a tool's report, past any dots, colons and spaces
// ("Orders.....: 21" gives "21"); empty when the label is missing.
std::string value_after(const std::string& text, const std::string& label);

// Whether `text` holds `word` in any letter case.
bool mentions(const std::string& text, const std::string& word);
