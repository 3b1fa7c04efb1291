// settings_file.h: the set-up screen's choices kept in a small text file between runs, one
// "name = value" a line: device, no-sound, rate, bits, channels; and the window's, when the program
// is asked to remember them: fullscreen, window, integer-scale.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/sdl/sound_settings.h"
#include "platform/sdl/window_options.h"

// The window's choices the settings file remembers: each unset unless the file says.
struct remembered_window {
  std::optional<bool> fullscreen;
  std::optional<int> width;  // with the height, the window's size
  std::optional<int> height;
  std::optional<bool> integer_scale;
};

// The settings file under $XDG_CONFIG_HOME (else ~/.config); empty when neither is known.
std::filesystem::path settings_file_path(const char* xdg_config_home, const char* home);

// The settings written in `text`, over the defaults, and the window's into `window` when given;
// `problem` says what is wrong when nothing is returned.
std::optional<sound_settings> parse_settings(const std::string& text, std::string& problem,
                                             remembered_window* window = nullptr);

std::string format_settings(const sound_settings& settings, const remembered_window& window = {});

// A settings file larger than this is not read.
inline constexpr size_t largest_settings_file = 64 * 1024;

// The remembered settings, or nothing: no file, or one that cannot be used (then one line on
// standard error says so, quoting at most a short prefix of a bad line, its control bytes escaped).
std::optional<sound_settings> read_settings_file(const std::filesystem::path& path);

// Writes the settings in place of the old file (its folder made when missing; a link followed to
// its file): written whole and synced under a temporary name of this writer's own, then renamed
// over it. On failure one line on standard error, and the old file left as it was.
// `before_rename` runs between the two (tests pause a writer there).
// The window's choices the file keeps are kept as they were.
void write_settings_file(const std::filesystem::path& path, const sound_settings& settings,
                         const std::function<void()>& before_rename = {});

// The window's remembered choices; none where the file is missing or cannot be used (the set-up
// screen's reading says why).
remembered_window read_remembered_window(const std::filesystem::path& path);

// The window the command line asks for, with the remembered choices where it says nothing: the
// command line wins.
window_options with_remembered(window_options asked, const remembered_window& kept);

// Keeps the window's choices as asked (full screen, size, integer scaling) beside the sound settings
// the file keeps; on failure one line on standard error.
void remember_window(const std::filesystem::path& path, const window_options& asked);
