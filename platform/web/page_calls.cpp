// page_calls.cpp: the calls into the page's JavaScript (Module.platform, set up by page.js).
#include "platform/web/page_calls.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
EM_JS(void, js_open_picture, (), { Module.platform.openPicture(); });
EM_JS(void, js_close_picture, (), { Module.platform.closePicture(); });
// The page gets a view of all 320 x 200 x 4 = 256,000 bytes at `rgba`, not only the changed
// rectangle; x, y, width and height tell it which part to redraw.
EM_JS(void, js_show_picture, (const uint8_t* rgba, int x, int y, int width, int height), {
  Module.platform.present(HEAPU8.subarray(rgba, rgba + 320 * 200 * 4), x, y, width, height);
});
EM_JS(void, js_take_keys, (int taken), { Module.platform.keysTaken = taken !== 0; });
EM_JS(int, js_stop_requested, (), { return Module.platform.stopRequested ? 1 : 0; });
EM_JS(double, js_now_ms, (), { return performance.now(); });
// The page's message is copied into the module's heap; a null pointer means the output opened.
// page_open_sound frees that copy.
EM_ASYNC_JS(char*, js_open_sound, (int sound_on, int rate), {
  const failure = await Module.platform.openSound(sound_on !== 0, rate);
  return failure ? allocateUTF8(failure) : 0;
});
EM_ASYNC_JS(void, js_start_sound, (), { await Module.platform.sound.start(); });
// HEAP16 counts 16-bit elements, so the byte address is halved: samples at byte 1000 with 3 stereo
// frames is elements 500 up to 506.
EM_JS(void, js_queue_sound, (const int16_t* samples, int frames), {
  Module.platform.sound.queue(HEAP16.subarray(samples >> 1, (samples >> 1) + frames * 2));
});
EM_JS(double, js_heard_frame, (), { return Module.platform.sound.heardFrame(); });
// Closing does nothing when no sound object was ever made.
EM_JS(void, js_close_sound, (), { if (Module.platform.sound) Module.platform.sound.close(); });
EM_JS(void, js_row_read, (int position, int row), { Module.platform.rowRead(position, row); });
// clang-format on

void page_open_picture() { js_open_picture(); }
void page_close_picture() { js_close_picture(); }
void page_show_picture(const uint8_t* rgba, int x, int y, int width, int height) {
  js_show_picture(rgba, x, y, width, height);
}
void page_take_keys(bool taken) { js_take_keys(taken ? 1 : 0); }
bool page_stop_requested() { return js_stop_requested() != 0; }
double page_now_ms() { return js_now_ms(); }
// emscripten_sleep hands control back to the browser for the wait.
void page_sleep_ms(int ms) { emscripten_sleep(static_cast<unsigned>(ms)); }

std::string page_open_sound(int sound_on, int rate) {
  char* failure = js_open_sound(sound_on, rate);
  // The page reported no failure, so the returned message is empty.
  if (failure == nullptr) return {};
  std::string message(failure);
  std::free(failure);
  return message;
}

void page_start_sound() { js_start_sound(); }
void page_queue_sound(const int16_t* samples, int frames) { js_queue_sound(samples, frames); }
// The page reports the frame as a double; the cast drops any fraction.
int64_t page_heard_frame() { return static_cast<int64_t>(js_heard_frame()); }
void page_close_sound() { js_close_sound(); }
void page_row_read(int position, int row) { js_row_read(position, row); }
