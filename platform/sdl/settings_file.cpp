// settings_file.cpp: reading and writing the remembered set-up choices. A file that cannot be
// used is never fatal: the show goes on with the defaults.
#include "platform/sdl/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// How much of a bad line a message quotes.
constexpr size_t quoted_prefix = 40;
// Links followed before giving up, as the system does.
constexpr int most_links = 40;

// The start of a line as it may be shown on a terminal: control and non-ASCII bytes as \xNN, and
// "..." where it is cut.
std::string quoted(const std::string& line) {
  std::string text;
  for (size_t i = 0; i < line.size() && i < quoted_prefix; ++i) {
    const auto byte = static_cast<unsigned char>(line[i]);
    if (byte >= 0x20 && byte < 0x7F) {
      text += static_cast<char>(byte);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      text += escaped;
    }
  }
  return line.size() > quoted_prefix ? text + "..." : text;
}

// The file a link leads to, through any links on the way; the path itself when it is none.
fs::path followed(fs::path path) {
  std::error_code error;
  for (int links = 0; links < most_links && fs::is_symlink(path, error); ++links) {
    const fs::path target = fs::read_symlink(path, error);
    if (error) break;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path;
}

// The whole file, when it is a regular file of at most the largest size; else why not.
std::optional<std::string> small_file_text(const fs::path& path, std::string& problem) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat info {};
  if (fd < 0 || fstat(fd, &info) != 0) {
    problem = std::strerror(errno);
    if (fd >= 0) close(fd);
    return std::nullopt;
  }
  const std::string too_large = "it is larger than " + std::to_string(largest_settings_file / 1024) + " KiB";
  std::string text;
  if (!S_ISREG(info.st_mode)) problem = "it is not a file";
  if (S_ISREG(info.st_mode) && static_cast<uintmax_t>(info.st_size) > largest_settings_file)
    problem = too_large;
  if (problem.empty()) {
    // One byte more than allowed shows a file that grew since it was looked at.
    text.resize(largest_settings_file + 1);
    size_t got = 0;
    while (got < text.size()) {
      const ssize_t n = read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    text.resize(got);
    if (got > largest_settings_file) problem = too_large;
  }
  close(fd);
  if (!problem.empty()) return std::nullopt;
  return text;
}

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

std::optional<bool> yes_or_no(const std::string& text) {
  if (text != "yes" && text != "no") return std::nullopt;
  return text == "yes";
}

const char* yes_no(bool yes) { return yes ? "yes" : "no"; }

// The window's lines; false when the name is none of them or the value not one it takes.
bool apply_window(const std::string& name, const std::string& value, remembered_window& window) {
  if (name == "fullscreen") window.fullscreen = yes_or_no(value);
  if (name == "integer-scale") window.integer_scale = yes_or_no(value);
  if (name == "window") {
    const size_t x = value.find('x');
    window.width = number(value.substr(0, x), [](int v) { return v >= 320 && v <= 16384; });
    window.height = x == std::string::npos
                        ? std::nullopt
                        : number(value.substr(x + 1), [](int v) { return v >= 240 && v <= 16384; });
    if (!window.width || !window.height) return false;
  }
  return (name == "fullscreen" && window.fullscreen) || (name == "integer-scale" && window.integer_scale) ||
         name == "window";
}

// Applies one "name = value"; false when the name is unknown or the value not one it takes.
bool apply(const std::string& name, const std::string& value, sound_settings& settings,
           remembered_window& window) {
  if (name == "fullscreen" || name == "window" || name == "integer-scale")
    return apply_window(name, value, window);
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

// Writes `text` over the file whole: under a temporary name of this writer's own, synced, renamed.
void write_whole_file(const fs::path& path, const std::string& text,
                      const std::function<void()>& before_rename, const char* settings_kind) {
  if (path.empty()) return;
  const fs::path target = followed(path);
  std::error_code error;
  fs::create_directories(target.parent_path(), error);
  std::string temporary = target.string() + ".partial-XXXXXX";
  const int fd = error ? -1 : mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    if (!error) error = std::error_code(errno, std::generic_category());
    temporary.clear();
  } else {
    // A replaced file keeps its permissions; a new one has the usual ones, not mkstemp's.
    struct stat old {};
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, stat(target.c_str(), &old) == 0 ? old.st_mode & 07777 : 0666 & ~mask);
    errno = EIO;  // the reason for a short write, which sets none
    const bool written =
        write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && fsync(fd) == 0;
    const int reason = errno;
    const bool closed = close(fd) == 0;
    if (!written || !closed) error = std::error_code(written ? errno : reason, std::generic_category());
  }
  if (!error && before_rename) before_rename();
  if (!error && std::rename(temporary.c_str(), target.c_str()) != 0)
    error = std::error_code(errno, std::generic_category());
  if (!error) return;
  if (!temporary.empty()) unlink(temporary.c_str());
  std::fprintf(stderr, "Cannot remember the %s settings in %s: %s\n", settings_kind, path.c_str(),
               error.message().c_str());
}

}  // namespace

fs::path settings_file_path(const char* xdg_config_home, const char* home) {
  // A relative $XDG_CONFIG_HOME is to be ignored.
  if (xdg_config_home != nullptr && xdg_config_home[0] == '/')
    return fs::path(xdg_config_home) / "zelto/sound.conf";
  if (home != nullptr && home[0] == '/') return fs::path(home) / ".config/zelto/sound.conf";
  return {};
}

std::optional<sound_settings> parse_settings(const std::string& text, std::string& problem,
                                             remembered_window* window) {
  sound_settings settings;
  remembered_window read_window;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::string content = trimmed(line);
    if (content.empty() || content[0] == '#') continue;
    const size_t equals = content.find('=');
    const std::string name = trimmed(content.substr(0, equals));
    const std::string value =
        equals == std::string::npos ? std::string() : trimmed(content.substr(equals + 1));
    if (equals == std::string::npos || !apply(name, value, settings, read_window)) {
      problem = "line " + std::to_string(number) + " (\"" + quoted(content) + "\") is not a setting it knows";
      return std::nullopt;
    }
  }
  if (window != nullptr) *window = read_window;
  return settings;
}

std::string format_settings(const sound_settings& settings, const remembered_window& window) {
  std::ostringstream text;
  text << "# The sound set-up screen's last choices, offered first next time.\n"
       << "device = " << settings.device_name << '\n'
       << "no-sound = " << yes_no(settings.no_sound) << '\n'
       << "rate = " << settings.rate << '\n'
       << "bits = " << settings.bits << '\n'
       << "channels = " << settings.channels << '\n';
  if (window.fullscreen || window.width || window.integer_scale)
    text << "# The window's, kept by --remember-window; the command line wins over them.\n";
  if (window.fullscreen) text << "fullscreen = " << yes_no(*window.fullscreen) << '\n';
  if (window.width && window.height) text << "window = " << *window.width << 'x' << *window.height << '\n';
  if (window.integer_scale) text << "integer-scale = " << yes_no(*window.integer_scale) << '\n';
  return text.str();
}

std::optional<sound_settings> read_settings_file(const fs::path& path) {
  std::error_code missing;
  if (path.empty() || !fs::exists(path, missing)) return std::nullopt;
  std::string problem;
  if (const std::optional<std::string> text = small_file_text(path, problem)) {
    if (auto settings = parse_settings(*text, problem)) return settings;
  }
  std::fprintf(stderr, "Ignoring the settings file %s: %s\n", path.c_str(), problem.c_str());
  return std::nullopt;
}

void write_settings_file(const fs::path& path, const sound_settings& settings,
                         const std::function<void()>& before_rename) {
  write_whole_file(path, format_settings(settings, read_remembered_window(path)), before_rename, "sound");
}

remembered_window read_remembered_window(const fs::path& path) {
  std::string problem;
  remembered_window window;
  const std::optional<std::string> text = path.empty() ? std::nullopt : small_file_text(path, problem);
  if (text) parse_settings(*text, problem, &window);
  return window;
}

window_options with_remembered(window_options asked, const remembered_window& kept) {
  // Flags can only be given on, and a size only given: what the command line did not say is unsaid.
  if (!asked.fullscreen) asked.fullscreen = kept.fullscreen.value_or(false);
  if (!asked.integer_scale) asked.integer_scale = kept.integer_scale.value_or(false);
  if (asked.width == 0 && kept.width && kept.height) {
    asked.width = *kept.width;
    asked.height = *kept.height;
  }
  return asked;
}

void remember_window(const fs::path& path, const window_options& asked) {
  std::string problem;
  const std::optional<std::string> text = small_file_text(path, problem);
  const sound_settings sound =
      (text ? parse_settings(*text, problem) : std::nullopt).value_or(sound_settings{});
  remembered_window window{asked.fullscreen, std::nullopt, std::nullopt, asked.integer_scale};
  if (asked.width > 0) {
    window.width = asked.width;
    window.height = asked.height;
  }
  write_whole_file(path, format_settings(sound, window), {}, "window");
}
