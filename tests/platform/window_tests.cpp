// window_tests.cpp: the picture in its window (under SDL's stand-in video driver): the 4:3
// shape, letterboxing when the window's shape differs, the palette's 6-bit values, Alt+Enter,
// the close button as a stop request, the options the window is opened with, and which OpenGL
// counts as drawn by the processor.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/sdl_platform.h"

namespace {

// What the window shows now, as 0xRRGGBB pixels.
struct shown_picture {
  int width;
  int height;
  std::vector<uint32_t> pixels;
  // Pixels are row-major; the mask drops the alpha byte the ARGB read puts on top.
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)] & 0xFFFFFF; }
};

// The show's window: the newest one (each test opens its own).
SDL_Window* show_window() {
  // Counts down so that the highest-numbered live window is found; only IDs 1 to 1000 are tried.
  for (Uint32 id = 1000; id > 0; --id) {
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  }
  return nullptr;
}

shown_picture read_window() {
  SDL_Renderer* renderer = SDL_GetRenderer(show_window());
  shown_picture shown{0, 0, {}};
  // The output size in real pixels, not the logical size.
  SDL_GetRendererOutputSize(renderer, &shown.width, &shown.height);
  shown.pixels.resize(static_cast<size_t>(shown.width * shown.height));
  // The whole output, letterbox included: reset the logical size for the read.
  int logical_width = 0;
  int logical_height = 0;
  SDL_RenderGetLogicalSize(renderer, &logical_width, &logical_height);
  SDL_RenderSetLogicalSize(renderer, 0, 0);
  SDL_RenderSetScale(renderer, 1, 1);
  SDL_RenderSetViewport(renderer, nullptr);
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shown.pixels.data(), shown.width * 4);
  SDL_RenderSetLogicalSize(renderer, logical_width, logical_height);
  return shown;
}

class window_test : public testing::Test {
 protected:
  void SetUp() override { open({}); }
  void TearDown() override { platform_close_display(); }

  // Opens the platform afresh, then its window.
  void open(const window_options& options) {
    // Set before opening so no real display is needed.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    zelto::sdl::open_platform({.window = options});
    ASSERT_TRUE(platform_open_display());
    // Top half colour 1, bottom half colour 2; the DAC's unused top bits are set on colour 2.
    screen.assign(64000, 1);
    std::fill(screen.begin() + 32000, screen.end(), uint8_t{2});
    dac.assign(768, 0);
    const uint8_t colour_1[] = {63, 32, 0};
    // The top two bits must be ignored: the low six bits are 1, 16 and 62. Each 6-bit value v
    // shows as v*255/63 rounded, e.g. 32 becomes 0x82 and 62 becomes 0xFB.
    const uint8_t colour_2[] = {0x40 | 1, 0x80 | 16, 0xC0 | 62};
    // Colour n's red, green and blue sit at dac bytes 3n to 3n+2.
    std::copy(colour_1, colour_1 + 3, dac.begin() + 3);
    std::copy(colour_2, colour_2 + 3, dac.begin() + 6);
  }

  std::vector<uint8_t> screen;
  std::vector<uint8_t> dac;
};

TEST_F(window_test, shows_the_picture_at_four_thirds_with_eight_bit_colours) {
  platform_present(screen.data(), dac.data());
  const shown_picture shown = read_window();
  // The default window is 960 x 720, the 4:3 shape at 720 rows.
  ASSERT_EQ(shown.width, 960);
  ASSERT_EQ(shown.height, 720);
  // 200 rows fill 720: the picture's row 100 starts at 360.
  EXPECT_EQ(shown.at(0, 0), 0xFF8200U);
  EXPECT_EQ(shown.at(959, 359), 0xFF8200U);
  EXPECT_EQ(shown.at(0, 360), 0x0441FBU);
  EXPECT_EQ(shown.at(959, 719), 0x0441FBU);
}

TEST_F(window_test, letterboxes_a_window_of_another_shape) {
  // At 720 high the picture is 960 wide, which leaves 160-pixel black bars: columns 0 to 159 and
  // 1120 onward.
  SDL_SetWindowSize(show_window(), 1280, 720);
  // A resize must not count as a stop request.
  EXPECT_FALSE(platform_stop_requested());
  platform_present(screen.data(), dac.data());
  const shown_picture shown = read_window();
  ASSERT_EQ(shown.width, 1280);
  EXPECT_EQ(shown.at(159, 100), 0U);
  EXPECT_EQ(shown.at(160, 100), 0xFF8200U);
  EXPECT_EQ(shown.at(1119, 700), 0x0441FBU);
  EXPECT_EQ(shown.at(1120, 700), 0U);
}

// The window opened with the options each test gives.
class window_options_test : public window_test {
 protected:
  // Opens nothing, so each test can open with its own options; TearDown still closes the last
  // window.
  void SetUp() override {}
};

TEST_F(window_options_test, opens_at_the_size_asked_for) {
  open({.width = 640, .height = 480});
  platform_present(screen.data(), dac.data());
  const shown_picture shown = read_window();
  EXPECT_EQ(shown.width, 640);
  EXPECT_EQ(shown.height, 480);
  EXPECT_EQ(shown.at(0, 0), 0xFF8200U);
  EXPECT_EQ(shown.at(639, 479), 0x0441FBU);
}

TEST_F(window_options_test, integer_scale_keeps_whole_multiples_of_the_four_thirds_shape) {
  struct test_case {
    bool integer_scale;
    int left;  // first column of the picture in a 1100 x 800 window
    int top;
  };
  // Stretched, 800 rows give a picture about 1066 wide, so left = 17 and top = 0. With integer
  // scale the biggest whole multiple that fits is 960 x 720 (3 x 320 x 240), so left = 70 and top
  // = 40.
  for (const test_case c : {test_case{false, 17, 0}, test_case{true, 70, 40}}) {
    open({.width = 1100, .height = 800, .integer_scale = c.integer_scale});
    platform_present(screen.data(), dac.data());
    const shown_picture shown = read_window();
    ASSERT_EQ(shown.width, 1100);
    EXPECT_EQ(shown.at(c.left - 1, 400), 0U) << c.integer_scale;
    EXPECT_EQ(shown.at(c.left, 400), 0x0441FBU) << c.integer_scale;
    EXPECT_EQ(shown.at(c.left, c.top), 0xFF8200U) << c.integer_scale;
    // The first black column past the picture's right edge, since the bars are equal on both
    // sides.
    EXPECT_EQ(shown.at(1100 - c.left, 400), 0U) << c.integer_scale;
    if (c.top > 0) {
      EXPECT_EQ(shown.at(550, c.top - 1), 0U);
    }
    // Closed before the next pass reopens the platform.
    platform_close_display();
  }
}

TEST_F(window_options_test, full_screen_from_the_start) {
  open({.fullscreen = true});
  EXPECT_NE(SDL_GetWindowFlags(show_window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0U);
}

TEST_F(window_options_test, a_display_that_is_not_there_is_refused_with_a_message) {
  zelto::sdl::open_platform({.window = {.display = 7}});
  // The display number is checked when the window opens, after the driver is set.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(platform_open_display());
  EXPECT_EQ(
      ::testing::internal::GetCapturedStderr(),
      "Cannot open the show's window: display: there is no display 7; this one has 1, counted from 0\n");
}

TEST(gl_renderer, mesas_software_rasterizers_are_told_from_graphics_processors) {
  for (const char* name : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer", "swrast"})
    EXPECT_TRUE(is_software_gl(name)) << name;
  for (const char* name :
       {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "AMD Radeon RX 6600 (navi23, LLVM 15.0.6)",
        "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2"})
    EXPECT_FALSE(is_software_gl(name)) << name;
}

// Queues a key-down addressed to the show's window; the tests then call platform_stop_requested,
// after which the key has been handled.
void push_key(SDL_Keycode key, Uint16 modifiers) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.windowID = SDL_GetWindowID(show_window());
  event.key.keysym.sym = key;
  event.key.keysym.mod = modifiers;
  SDL_PushEvent(&event);
}

TEST_F(window_test, alt_enter_toggles_full_screen_and_other_keys_do_nothing) {
  const auto full_screen = [] {
    return (SDL_GetWindowFlags(show_window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  };
  // Enter without Alt, Esc and Ctrl+Q neither stop the show nor change the window.
  push_key(SDLK_RETURN, 0);
  push_key(SDLK_ESCAPE, 0);
  push_key(SDLK_q, KMOD_LCTRL);
  EXPECT_FALSE(platform_stop_requested());
  EXPECT_FALSE(full_screen());
  push_key(SDLK_RETURN, KMOD_LALT);
  EXPECT_FALSE(platform_stop_requested());
  EXPECT_TRUE(full_screen());
  // Right Alt toggles as well, here taking the window back out of full screen.
  push_key(SDLK_RETURN, KMOD_RALT);
  platform_stop_requested();
  EXPECT_FALSE(full_screen());
}

TEST_F(window_test, close_button_asks_the_show_to_stop_for_good) {
  EXPECT_FALSE(platform_stop_requested());
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = SDL_GetWindowID(show_window());
  event.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&event);
  EXPECT_TRUE(platform_stop_requested());
  // Asking again still reports the stop: the request stays.
  EXPECT_TRUE(platform_stop_requested());
}

TEST(window, without_a_display_is_refused_with_a_message) {
  zelto::sdl::open_platform({});
  // The x11 driver with DISPLAY unset cannot open a window; both variables are put back afterwards
  // so later tests still run under the dummy driver.
  setenv("SDL_VIDEODRIVER", "x11", 1);
  const char* display = std::getenv("DISPLAY");
  const std::string saved_display = display != nullptr ? display : "";
  unsetenv("DISPLAY");
  testing::internal::CaptureStderr();
  const bool opened = platform_open_display();
  const std::string message = testing::internal::GetCapturedStderr();
  if (!saved_display.empty()) setenv("DISPLAY", saved_display.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  EXPECT_FALSE(opened);
  EXPECT_NE(message.find("Cannot open the show's window"), std::string::npos) << message;
  platform_close_display();
}

}  // namespace
