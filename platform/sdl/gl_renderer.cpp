// gl_renderer.cpp: the OpenGL renderer's name, read through a hidden window's context.
#include "platform/sdl/gl_renderer.h"

#include <SDL.h>

#include <array>

namespace {

// glGetString and GL_RENDERER, without including the GL headers for one call.
using gl_get_string = const unsigned char* (*)(unsigned int);
constexpr unsigned int gl_renderer_name = 0x1F01;

}  // namespace

bool is_software_gl(std::string_view renderer_name) {
  constexpr std::array software{"llvmpipe", "softpipe", "swrast", "Software Rasterizer"};
  for (const char* name : software) {
    if (renderer_name.find(name) != std::string_view::npos) return true;
  }
  return false;
}

bool hardware_gl_available() {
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
