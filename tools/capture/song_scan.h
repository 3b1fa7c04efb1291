// song_scan.h: a quick look ahead at the song, to tell the progress bar how long the show will be.
#pragma once

#include <optional>
#include <string>

// The order position at which the show ends: its final hold waits for it.
constexpr int show_end_position = 20;

// Seconds from the song's start to the first row at `position` or later, found by mixing the song
// at a low rate; nothing when the module cannot be loaded or the song starts over before.
std::optional<double> seconds_to_position(const std::string& module_file, int position);
