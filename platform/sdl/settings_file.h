// settings_file.h: the set-up screen's choices kept in a small text file between runs, one
// "name = value" a line: device, no-sound, rate, bits, channels.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/sdl/sound_settings.h"

// The settings file under $XDG_CONFIG_HOME (else ~/.config); empty when neither is known.
std::filesystem::path settings_file_path(const char* xdg_config_home, const char* home);

// The settings written in `text`, over the defaults; `problem` says what is wrong when nothing
// is returned.
std::optional<sound_settings> parse_settings(const std::string& text, std::string& problem);

std::string format_settings(const sound_settings& settings);

// A settings file larger than this is not read.
inline constexpr size_t largest_settings_file = 64 * 1024;

// The remembered settings, or nothing: no file, or one that cannot be used (then one line on
// standard error says so, quoting at most a short prefix of a bad line, its control bytes escaped).
std::optional<sound_settings> read_settings_file(const std::filesystem::path& path);

// Writes the settings in place of the old file (its folder made when missing; a link followed to
// its file): written whole and synced under a temporary name of this writer's own, then renamed
// over it. On failure one line on standard error, and the old file left as it was.
// `before_rename` runs between the two (tests pause a writer there).
void write_settings_file(const std::filesystem::path& path, const sound_settings& settings,
                         const std::function<void()>& before_rename = {});
