// call_log.cpp: a library preloaded into the program under test (LD_PRELOAD) that notes, with the
// time, each call by which the show starts or stops a part of the machine: a terminal's settings,
// the window, the sound device, the music player, the data file and the sign-off. A test reads
// the notes to check the order of start-up and shutdown from the outside.
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>
#include <xmp.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// The notes go to the file named by this variable, one line each: "<microseconds> <event>".
constexpr const char* log_variable = "ZELTO_CALL_LOG";
constexpr const char* sign_off = "Haldorn - Vimmelkoor...";

// The file of notes; -1 until the first note, -2 when there is none.
int log_fd = -1;
// The data file's descriptor, once opened, and its stream.
int data_fd = -1;
FILE* data_file = nullptr;

void note(const std::string& event) {
  if (log_fd == -1) {
    const char* path = std::getenv(log_variable);
    log_fd = path == nullptr ? -2 : open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (log_fd < 0) log_fd = -2;
  }
  if (log_fd < 0) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const std::string line =
      std::to_string(int64_t{now.tv_sec} * 1'000'000 + now.tv_nsec / 1000) + " " + event + "\n";
  const ssize_t ignored = write(log_fd, line.data(), line.size());
  static_cast<void>(ignored);
}

// The next definition of `name` after this library's: the one the program would have called.
template <typename Function>
Function* next(Function*, const char* name) {
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

bool is_data_file(const char* path) {
  const size_t length = std::strlen(path);
  constexpr size_t name_length = std::char_traits<char>::length("zelto.dat");
  return length >= name_length && std::strcmp(path + length - name_length, "zelto.dat") == 0;
}

}  // namespace

extern "C" {

int tcsetattr(int fd, int actions, const termios* settings) {
  if (isatty(fd)) note((settings->c_lflag & ECHO) != 0 ? "terminal restored" : "terminal quiet");
  return next(&tcsetattr, "tcsetattr")(fd, actions, settings);
}

int open(const char* path, int flags, ...) {
  mode_t mode = 0;
  if ((flags & (O_CREAT | O_TMPFILE)) != 0) {
    va_list arguments;
    va_start(arguments, flags);
    mode = static_cast<mode_t>(va_arg(arguments, int));
    va_end(arguments);
  }
  const int fd = next(&open, "open")(path, flags, mode);
  if (fd >= 0 && is_data_file(path)) data_fd = fd;
  return fd;
}

// The same function under its large-file name.
int open64(const char* path, int flags, ...) __attribute__((alias("open")));

FILE* fdopen(int fd, const char* mode) {
  FILE* file = next(&fdopen, "fdopen")(fd, mode);
  if (file != nullptr && fd == data_fd) {
    data_file = file;
    note("data file opened");
  }
  return file;
}

int fclose(FILE* file) {
  if (file != nullptr && file == data_file) {
    note("data file read to " + std::to_string(ftell(file)));
    note("data file closed");
    data_file = nullptr;
  }
  return next(&fclose, "fclose")(file);
}

size_t fwrite(const void* bytes, size_t size, size_t count, FILE* stream) {
  if (stream == stdout && size * count == std::strlen(sign_off) &&
      std::memcmp(bytes, sign_off, size * count) == 0)
    note("sign-off");
  return next(&fwrite, "fwrite")(bytes, size, count, stream);
}

int fputs(const char* text, FILE* stream) {
  if (stream == stdout && std::strcmp(text, sign_off) == 0) note("sign-off");
  return next(&fputs, "fputs")(text, stream);
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
  SDL_Window* window = next(&SDL_CreateWindow, "SDL_CreateWindow")(title, x, y, w, h, flags);
  if (window != nullptr) note("window opened");
  return window;
}

void SDL_DestroyWindow(SDL_Window* window) {
  note("window closed");
  next(&SDL_DestroyWindow, "SDL_DestroyWindow")(window);
}

SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int capture, const SDL_AudioSpec* desired,
                                      SDL_AudioSpec* obtained, int changes) {
  const SDL_AudioDeviceID id =
      next(&SDL_OpenAudioDevice, "SDL_OpenAudioDevice")(device, capture, desired, obtained, changes);
  if (id != 0) note("sound device opened");
  return id;
}

void SDL_PauseAudioDevice(SDL_AudioDeviceID id, int pause_on) {
  note(pause_on != 0 ? "sound device paused" : "sound device playing");
  next(&SDL_PauseAudioDevice, "SDL_PauseAudioDevice")(id, pause_on);
}

void SDL_CloseAudioDevice(SDL_AudioDeviceID id) {
  note("sound device closed");
  next(&SDL_CloseAudioDevice, "SDL_CloseAudioDevice")(id);
}

int xmp_load_module(xmp_context context, const char* path) {
  const int code = next(&xmp_load_module, "xmp_load_module")(context, path);
  if (code == 0) note("module loaded");
  return code;
}

int xmp_load_module_from_memory(xmp_context context, const void* bytes, long size) {
  const int code = next(&xmp_load_module_from_memory, "xmp_load_module_from_memory")(context, bytes, size);
  if (code == 0) note("module loaded");
  return code;
}

int xmp_start_player(xmp_context context, int rate, int format) {
  const int code = next(&xmp_start_player, "xmp_start_player")(context, rate, format);
  if (code == 0) note("music started");
  return code;
}

void xmp_end_player(xmp_context context) {
  note("music stopped");
  next(&xmp_end_player, "xmp_end_player")(context);
}

void xmp_release_module(xmp_context context) {
  note("module freed");
  next(&xmp_release_module, "xmp_release_module")(context);
}

}  // extern "C"
