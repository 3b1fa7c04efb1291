// sdl_state.h: everything the SDL platform changes while a program runs, in one object that each
// opening of the platform makes afresh (the terminal and its signals belong to the process).
#pragma once

#include <cstdint>

#include "platform/music.h"
#include "platform/sdl/audio_output.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/show_clock.h"
#include "platform/sdl/sound_settings.h"
#include "platform/xmp/music_stream.h"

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

struct kit_state {
  sound_settings settings;
  // Whether music_init has opened the output (and music_close not yet closed it).
  bool initialised = false;
  // The module being played, if any.
  music_module* playing = nullptr;
  // The mixed music on its way to the output.
  music_stream stream;
  // The record music_get_info hands out.
  music_info info{0, 0};
};

struct platform_state {
  platform_options options;
  window_state window;
  // Where the show clock's 0 lies on the steady clock.
  int64_t clock_origin_ns = steady_now_ns();
  audio_output audio;
  kit_state kit;
};

// The state of the latest opening (of a default one when the program opened none).
platform_state& state();

}  // namespace zelto::sdl
