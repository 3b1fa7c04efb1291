// settings_file.cpp: reading and writing the remembered set-up choices. A file that cannot be
// used is never fatal: the show goes on with the defaults.
#include "platform/sdl/settings_file.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The whole of `text` as one of the numbers `allowed` accepts.
template <typename Allowed>
std::optional<int> number(const std::string& text, Allowed allowed) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || !allowed(value)) return std::nullopt;
  return value;
}

// Applies one "name = value"; false when the name is unknown or the value not one it takes.
bool apply(const std::string& name, const std::string& value, sound_settings& settings) {
  if (name == "device") {
    settings.device_name = value;
    return true;
  }
  if (name == "no-sound") {
    if (value != "yes" && value != "no") return false;
    settings.no_sound = value == "yes";
    return true;
  }
  std::optional<int> read;
  if (name == "rate") {
    read = number(value, [](int v) { return v >= 8000 && v <= 49170; });
    if (read) settings.rate = *read;
  } else if (name == "bits") {
    read = number(value, [](int v) { return v == 8 || v == 16; });
    if (read) settings.bits = *read;
  } else if (name == "channels") {
    read = number(value, [](int v) { return v == 1 || v == 2; });
    if (read) settings.channels = *read;
  }
  return read.has_value();
}

}  // namespace

fs::path settings_file_path(const char* xdg_config_home, const char* home) {
  // A relative $XDG_CONFIG_HOME is to be ignored.
  if (xdg_config_home != nullptr && xdg_config_home[0] == '/')
    return fs::path(xdg_config_home) / "zelto/sound.conf";
  if (home != nullptr && home[0] == '/') return fs::path(home) / ".config/zelto/sound.conf";
  return {};
}

std::optional<sound_settings> parse_settings(const std::string& text, std::string& problem) {
  sound_settings settings;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::string content = trimmed(line);
    if (content.empty() || content[0] == '#') continue;
    const size_t equals = content.find('=');
    const std::string name = trimmed(content.substr(0, equals));
    const std::string value =
        equals == std::string::npos ? std::string() : trimmed(content.substr(equals + 1));
    if (equals == std::string::npos || !apply(name, value, settings)) {
      problem = "line " + std::to_string(number) + " (\"" + content + "\") is not a setting it knows";
      return std::nullopt;
    }
  }
  return settings;
}

std::string format_settings(const sound_settings& settings) {
  std::ostringstream text;
  text << "# The sound set-up screen's last choices, offered first next time.\n"
       << "device = " << settings.device_name << '\n'
       << "no-sound = " << (settings.no_sound ? "yes" : "no") << '\n'
       << "rate = " << settings.rate << '\n'
       << "bits = " << settings.bits << '\n'
       << "channels = " << settings.channels << '\n';
  return text.str();
}

std::optional<sound_settings> read_settings_file(const fs::path& path) {
  std::error_code missing;
  if (path.empty() || !fs::exists(path, missing)) return std::nullopt;
  std::string problem = "it is not a file";
  if (fs::is_regular_file(path, missing)) {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::stringstream text;
      text << in.rdbuf();
      if (auto settings = parse_settings(text.str(), problem)) return settings;
    } else {
      problem = std::strerror(errno);
    }
  }
  std::fprintf(stderr, "Ignoring the settings file %s: %s\n", path.c_str(), problem.c_str());
  return std::nullopt;
}

void write_settings_file(const fs::path& path, const sound_settings& settings) {
  if (path.empty()) return;
  const fs::path partial = path.string() + ".partial";
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  if (!error) {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << format_settings(settings);
    out.close();
    if (!out) error = std::error_code(errno != 0 ? errno : EIO, std::generic_category());
  }
  if (!error) fs::rename(partial, path, error);
  if (!error) return;
  std::error_code ignored;
  fs::remove(partial, ignored);
  std::fprintf(stderr, "Cannot remember the sound settings in %s: %s\n", path.c_str(),
               error.message().c_str());
}
