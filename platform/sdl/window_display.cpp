// window_display.cpp: the 320 x 200 picture in a window, at the 4:3 shape it had on a
// monitor, letterboxed and scaled nearest-neighbour; window events drained and key events dropped.
#include "platform/sdl/window_display.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/dac_colour.h"
#include "platform/platform.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/quiet_stderr.h"
#include "platform/sdl/sdl_state.h"
#include "platform/sdl/terminal_guard.h"

namespace {

// The picture, in the show's pixels.
constexpr int picture_width = 320;
constexpr int picture_height = 200;
// The picture's shape on a 4:3 monitor, in square pixels.
constexpr int shown_width = 320;
constexpr int shown_height = 240;
// The window opens at 960 x 720.
constexpr int default_window_scale = 3;
// What the taskbar and the window switcher call the window; also its X11 class (WM_CLASS), which
// the menu entry's StartupWMClass names.
constexpr const char* window_name = "Vimmelkoor";

// The window's part of the platform's state, and the options it opens with.
zelto::sdl::window_state& shown() { return zelto::sdl::state().window; }
const window_options& options() { return zelto::sdl::state().options.window; }

void show_picture() {
  if (shown().border_to_paint) {
    SDL_SetRenderDrawColor(shown().renderer, 0, 0, 0, 255);
    SDL_RenderClear(shown().renderer);
  }
  SDL_RenderCopy(shown().renderer, shown().picture, nullptr, nullptr);
  SDL_RenderPresent(shown().renderer);
  shown().border_to_paint = !shown().renderer_keeps_picture;
}

int centred_on_display() { return static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(options().display)); }

void toggle_full_screen() {
  const bool full = (SDL_GetWindowFlags(shown().window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(shown().window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (full && shown().windowed_size_pending) {
    SDL_SetWindowSize(shown().window, shown().windowed_width, shown().windowed_height);
    SDL_SetWindowPosition(shown().window, centred_on_display(), centred_on_display());
    shown().windowed_size_pending = false;
  }
}

void handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      shown().window_closed = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) shown().window_closed = true;
      if (shown().window != nullptr && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                        event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
        shown().border_to_paint = true;
        show_picture();
      }
      break;
    case SDL_KEYDOWN:
      // The window's own convention; every other key is dropped.
      if (shown().window != nullptr && event.key.keysym.sym == SDLK_RETURN &&
          (event.key.keysym.mod & KMOD_ALT) != 0 && event.key.repeat == 0) {
        toggle_full_screen();
      }
      break;
    default:
      break;
  }
}

void drain_events() {
  if (shown().window == nullptr) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
}

// SDL falls back to drawing into memory when no display answers: a show that nobody sees is
// refused, unless that driver was asked for by name (SDL_VIDEODRIVER).
bool drawing_nowhere() {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const char* driver = SDL_GetCurrentVideoDriver();
  return (asked == nullptr || *asked == '\0') && driver != nullptr &&
         (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Starts SDL's video on a display; false, having said why, when there is none.
bool connect_display() {
  int status = 0;
  {
    // Display libraries complain on standard error while SDL tries each kind of display.
    const quiet_stderr quiet;
    status = SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
  if (status != 0) {
    std::fprintf(stderr, "Cannot open the show's window: no display: %s\n", SDL_GetError());
    return false;
  }
  if (!drawing_nowhere()) return true;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  std::fputs(
      "Cannot open the show's window: no display: no X11 or Wayland display answers "
      "(DISPLAY and WAYLAND_DISPLAY say where they are)\n",
      stderr);
  return false;
}

// SDL's accelerated renderer with vsync where a graphics processor draws; where the only OpenGL is
// a software one, SDL's own software renderer, which scales the small picture for less processor
// time. SDL_RENDER_DRIVER, when set, names the renderer instead (SDL reads it itself).
SDL_Renderer* create_renderer() {
  if (!shown().accelerated) return SDL_CreateRenderer(shown().window, -1, SDL_RENDERER_SOFTWARE);
  // Presenting waits for the retrace; frames are still paced by the show's own clock.
  SDL_Renderer* created = SDL_CreateRenderer(shown().window, -1, SDL_RENDERER_PRESENTVSYNC);
  return created != nullptr ? created : SDL_CreateRenderer(shown().window, -1, 0);
}

bool fail_to_open(const char* what) {
  std::fprintf(stderr, "Cannot open the show's window: %s: %s\n", what, SDL_GetError());
  platform_close_display();
  return false;
}

}  // namespace

bool platform_find_display() {
  guard_terminal();
  if (shown().display_connected) return true;
  // The program's own handlers turn SIGINT and SIGTERM into a stop request.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // SDL reads the window's class from the environment when its video starts; one the user set wins.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", window_name, 0);
  const char* asked = SDL_getenv("SDL_RENDER_DRIVER");
  const bool named = asked != nullptr && *asked != '\0';
  shown().accelerated = named ? std::strcmp(asked, "software") != 0 : hardware_gl_available();
  shown().display_connected = connect_display();
  return shown().display_connected;
}

bool platform_open_display() {
  if (shown().window != nullptr) return true;
  if (!platform_find_display()) return false;
  const int displays = SDL_GetNumVideoDisplays();
  if (options().display >= displays) {
    SDL_SetError("there is no display %d; this one has %d, counted from 0", options().display, displays);
    return fail_to_open("display");
  }
  const int width = options().width > 0 ? options().width : shown_width * default_window_scale;
  const int height = options().height > 0 ? options().height : shown_height * default_window_scale;
  // An accelerated renderer draws with OpenGL: a window made for it is not made again by SDL.
  const Uint32 flags = SDL_WINDOW_RESIZABLE | (shown().accelerated ? SDL_WINDOW_OPENGL : 0);
  if (options().fullscreen) {
    // Opened over the whole display, so that it fills it even where no window manager makes it
    // full screen; Alt+Enter then gives the window its own size, centred.
    SDL_Rect bounds{0, 0, width, height};
    SDL_GetDisplayBounds(options().display, &bounds);
    shown().window = SDL_CreateWindow(window_name, bounds.x, bounds.y, bounds.w, bounds.h,
                                      flags | SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (shown().window != nullptr) SDL_SetWindowSize(shown().window, width, height);
  } else {
    shown().window =
        SDL_CreateWindow(window_name, centred_on_display(), centred_on_display(), width, height, flags);
  }
  if (shown().window == nullptr) return fail_to_open("window");
  shown().windowed_size_pending = options().fullscreen;
  shown().windowed_width = width;
  shown().windowed_height = height;
  SDL_SetWindowMinimumSize(shown().window, shown_width, shown_height);
  // Nothing in the show answers the pointer: it is hidden over the picture while the show plays.
  SDL_ShowCursor(SDL_DISABLE);
  shown().renderer = create_renderer();
  if (shown().renderer == nullptr) return fail_to_open("renderer");
  SDL_RendererInfo info{};
  shown().renderer_keeps_picture =
      SDL_GetRendererInfo(shown().renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  shown().border_to_paint = true;
  SDL_RenderSetLogicalSize(shown().renderer, shown_width, shown_height);
  SDL_RenderSetIntegerScale(shown().renderer, options().integer_scale ? SDL_TRUE : SDL_FALSE);
  shown().picture = SDL_CreateTexture(shown().renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                      picture_width, picture_height);
  if (shown().picture == nullptr) return fail_to_open("picture");
  // Selecting the mode clears the screen to colour 0, black in the mode's first palette.
  const uint8_t black_screen[picture_width * picture_height] = {};
  const uint8_t black_dac[256 * 3] = {};
  platform_present(black_screen, black_dac);
  return true;
}

void platform_close_display() {
  if (shown().picture != nullptr) SDL_DestroyTexture(shown().picture);
  if (shown().renderer != nullptr) SDL_DestroyRenderer(shown().renderer);
  if (shown().window != nullptr) SDL_DestroyWindow(shown().window);
  shown().picture = nullptr;
  shown().renderer = nullptr;
  shown().window = nullptr;
  if (shown().display_connected) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  shown().display_connected = false;
}

void platform_present(const uint8_t* screen, const uint8_t* dac) {
  if (shown().window == nullptr) return;
  // A resize is seen first, so that the border of a new window surface is painted with this picture.
  drain_events();
  uint32_t colours[256];
  for (int index = 0; index < 256; ++index) colours[index] = dac_entry_pixel(dac + 3 * index);
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(shown().picture, nullptr, &pixels, &pitch) == 0) {
    for (int y = 0; y < picture_height; ++y) {
      uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
      const uint8_t* source = screen + y * picture_width;
      for (int x = 0; x < picture_width; ++x) row[x] = colours[source[x]];
    }
    SDL_UnlockTexture(shown().picture);
  }
  show_picture();
}

bool platform_stop_requested() {
  drain_events();
  return shown().window_closed || stop_signal_received() != 0;
}

int platform_stop_signal() { return stop_signal_received(); }

// Used when the keyboard is handed back: keys still queued for the window go unread.
void drop_window_keys() {
  if (shown().window == nullptr) return;
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
}
