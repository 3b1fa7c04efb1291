// web_display.cpp: the picture on the page's canvas (scaled to 4:3 and letterboxed by the page),
// the keys taken while the show runs, and the viewer leaving as the request to stop.
#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/dac_colour.h"
#include "platform/platform.h"
#include "platform/web/page_calls.h"
#include "platform/web/web_state.h"

namespace {

constexpr int picture_width = 320;
constexpr int picture_height = 200;
constexpr int picture_pixels = picture_width * picture_height;

// The smallest rectangle holding every pixel added (right and bottom exclusive).
struct changed_area {
  int left = picture_width;
  int top = picture_height;
  int right = 0;
  int bottom = 0;

  void add(int x, int y) {
    left = std::min(left, x);
    right = std::max(right, x + 1);
    top = std::min(top, y);
    bottom = std::max(bottom, y + 1);
  }
  bool empty() const { return right == 0; }
};

}  // namespace

bool platform_find_display() { return true; }

bool platform_open_display() {
  page_open_picture();
  zelto::web::state().picture_open = true;
  zelto::web::state().whole_picture_sent = false;
  // Selecting the mode clears the screen to colour 0, black in the mode's first palette.
  const std::array<uint8_t, picture_pixels> black_screen{};
  const std::array<uint8_t, 256 * 3> black_dac{};
  platform_present(black_screen.data(), black_dac.data());
  return true;
}

void platform_close_display() {
  if (zelto::web::state().picture_open) page_close_picture();
  zelto::web::state().picture_open = false;
}

void platform_present(const uint8_t* screen, const uint8_t* dac) {
  zelto::web::platform_state& web = zelto::web::state();
  if (!web.picture_open) return;
  // The canvas takes bytes R, G, B, A: a 0xAARRGGBB pixel with its red and blue exchanged.
  std::array<uint32_t, 256> colours;
  for (int index = 0; index < 256; ++index) {
    const uint32_t argb = dac_entry_pixel(dac + 3 * index);
    colours[index] = (argb & 0xFF00FF00U) | (argb >> 16 & 0xFFU) | (argb & 0xFFU) << 16;
  }
  // Only the part that changed goes to the page, and nothing when nothing did: the browser copies
  // and composites that much alone (in a 3D scene, mostly the object's box).
  changed_area changed;
  if (!web.whole_picture_sent) changed = {0, 0, picture_width, picture_height};
  web.whole_picture_sent = true;
  for (int y = 0; y < picture_height; ++y) {
    for (int x = 0; x < picture_width; ++x) {
      const int i = y * picture_width + x;
      const uint32_t pixel = colours[screen[i]];
      if (pixel == web.shown[i]) continue;
      web.shown[i] = pixel;
      changed.add(x, y);
    }
  }
  if (changed.empty()) return;
  page_show_picture(reinterpret_cast<const uint8_t*>(web.shown.data()), changed.left, changed.top,
                    changed.right - changed.left, changed.bottom - changed.top);
}

void platform_take_keyboard() { page_take_keys(true); }

void platform_release_keyboard() { page_take_keys(false); }

bool platform_stop_requested() { return page_stop_requested(); }

// A page has no signals: the viewer leaving is a stop like a closed window.
int platform_stop_signal() { return 0; }
