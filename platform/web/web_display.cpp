// web_display.cpp: the picture on the page's canvas (scaled to 4:3 and letterboxed by the page),
// the keys taken while the show runs, and the viewer leaving as the request to stop.
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/dac_colour.h"
#include "platform/platform.h"
#include "platform/web/page_calls.h"

namespace {

constexpr int picture_pixels = 320 * 200;

// Whether the canvas shows the show's picture (graphics mode).
bool picture_open = false;

}  // namespace

bool platform_find_display() { return true; }

bool platform_open_display() {
  page_open_picture();
  picture_open = true;
  // Selecting the mode clears the screen to colour 0, black in the mode's first palette.
  const std::array<uint8_t, picture_pixels> black_screen{};
  const std::array<uint8_t, 256 * 3> black_dac{};
  platform_present(black_screen.data(), black_dac.data());
  return true;
}

void platform_close_display() {
  if (picture_open) page_close_picture();
  picture_open = false;
}

void platform_present(const uint8_t* screen, const uint8_t* dac) {
  if (!picture_open) return;
  // The canvas takes bytes R, G, B, A: a 0xAARRGGBB pixel with its red and blue exchanged.
  std::array<uint32_t, 256> colours;
  for (int index = 0; index < 256; ++index) {
    const uint32_t argb = dac_entry_pixel(dac + 3 * index);
    colours[index] = (argb & 0xFF00FF00U) | (argb >> 16 & 0xFFU) | (argb & 0xFFU) << 16;
  }
  static std::array<uint32_t, picture_pixels> rgba;  // the picture handed to the page
  for (int i = 0; i < picture_pixels; ++i) rgba[i] = colours[screen[i]];
  page_show_picture(reinterpret_cast<const uint8_t*>(rgba.data()));
}

void platform_take_keyboard() { page_take_keys(true); }

void platform_release_keyboard() { page_take_keys(false); }

bool platform_stop_requested() { return page_stop_requested(); }

// A page has no signals: the viewer leaving is a stop like a closed window.
int platform_stop_signal() { return 0; }
