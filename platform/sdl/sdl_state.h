// sdl_state.h: everything the SDL platform changes while a program runs, in one object that each
// opening of the platform makes afresh (the terminal and its signals belong to the process).
#pragma once

#include "platform/sdl/audio_output.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/show_clock.h"
#include "platform/xmp/music_kit.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace zelto::sdl {

struct window_state {
  // Whether the window gets SDL's accelerated renderer; settled when the display is first looked for.
  bool accelerated = false;
  // The open window and what draws into it; null while the show is in text mode.
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  // The picture as 0x??RRGGBB pixels: the window surface's own format, so that SDL's software
  // renderer scales rows straight into it without converting each pixel.
  SDL_Texture* picture = nullptr;
  // Whether the renderer draws into the window's own surface, which keeps what was drawn from one
  // present to the next (SDL's software renderer); other renderers' buffers hold nothing certain after one.
  bool renderer_keeps_picture = false;
  // Whether the black border around the picture is to be painted with the next picture: after the
  // window is made, shown again or resized, and each time where the renderer does not keep the
  // picture. At 1920 x 1080 painting it every frame costs the software renderer a third of its time.
  bool border_to_paint = true;
  // Whether the window, opened in full screen, takes its own size and the middle of its display when
  // it first leaves it: SDL would keep the display's size, placed where the full-screen window was.
  bool windowed_size_pending = false;
  int windowed_width = 0;
  int windowed_height = 0;
  // Set once the window has been closed by the user.
  bool window_closed = false;
  // Whether SDL's video is up on a display (from the search for one until the text mode).
  bool display_connected = false;
};

struct platform_state {
  explicit platform_state(const platform_options& opened_with);
  platform_state(const platform_state&) = delete;
  platform_state& operator=(const platform_state&) = delete;

  platform_options options;
  window_state window;
  show_clock clock;
  audio_output audio;
  // The music kit, over the audio output and the clock; the one music.h's calls act on.
  xmp::music_kit kit;
};

// The state of the latest opening (of a default one when the program opened none).
platform_state& state();

}  // namespace zelto::sdl
