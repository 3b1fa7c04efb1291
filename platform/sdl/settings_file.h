// settings_file.h: the set-up screen's choices kept in a small text file between runs, one
// "name = value" a line: device, no-sound, rate, bits, channels.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/sdl/sound_settings.h"

// The settings file under $XDG_CONFIG_HOME (else ~/.config); empty when neither is known.
std::filesystem::path settings_file_path(const char* xdg_config_home, const char* home);

// The settings written in `text`, over the defaults; `problem` says what is wrong when nothing
// is returned.
std::optional<sound_settings> parse_settings(const std::string& text, std::string& problem);

std::string format_settings(const sound_settings& settings);

// The remembered settings, or nothing: no file, or one that cannot be used (then one line on
// standard error says so).
std::optional<sound_settings> read_settings_file(const std::filesystem::path& path);

// Writes the settings in place of the old file (its folder made when missing); on failure one
// line on standard error, and the old file left as it was.
void write_settings_file(const std::filesystem::path& path, const sound_settings& settings);
