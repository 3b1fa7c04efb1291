// gl_renderer.cpp: the OpenGL renderer's name, read in a child process through a hidden window's
// context, so that the program itself never loads the OpenGL driver (a software one keeps some
// 60 MB for good once loaded).
#include "platform/sdl/gl_renderer.h"

#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>

#include "platform/sdl/quiet_stderr.h"

namespace {

// glGetString and GL_RENDERER, without including the GL headers for one call.
using gl_get_string = const unsigned char* (*)(unsigned int);
constexpr unsigned int gl_renderer_name = 0x1F01;
// A driver that takes longer than this to answer counts as none.
constexpr int probe_timeout_ms = 3000;

// In the child: opens SDL's video, then a hidden OpenGL window, and reads the renderer's name.
bool probe_in_this_process() {
  const quiet_stderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // SDL's stand-ins for a missing display draw into memory: no window of theirs is wanted.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if (driver == "offscreen" || driver == "dummy") return false;
  SDL_Window* probe = SDL_CreateWindow("zelto", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (probe == nullptr) return false;
  bool hardware = false;
  if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
    const auto get_string = reinterpret_cast<gl_get_string>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get_string != nullptr ? get_string(gl_renderer_name) : nullptr;
    hardware = name != nullptr && !is_software_gl(reinterpret_cast<const char*>(name));
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(probe);
  return hardware;
}

}  // namespace

bool is_software_gl(std::string_view renderer_name) {
  constexpr std::array software{"llvmpipe", "softpipe", "swrast", "Software Rasterizer"};
  for (const char* name : software) {
    if (renderer_name.find(name) != std::string_view::npos) return true;
  }
  return false;
}

bool hardware_gl_available() {
  int answer[2];
  if (pipe(answer) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    close(answer[0]);
    const char hardware = probe_in_this_process() ? 1 : 0;
    _exit(write(answer[1], &hardware, 1) == 1 ? 0 : 1);
  }
  close(answer[1]);
  char hardware = 0;
  pollfd readable{answer[0], POLLIN, 0};
  const bool answered =
      child > 0 && poll(&readable, 1, probe_timeout_ms) == 1 && read(answer[0], &hardware, 1) == 1;
  close(answer[0]);
  if (child > 0) {
    if (!answered) kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  return answered && hardware == 1;
}
