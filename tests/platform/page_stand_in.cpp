// page_stand_in.cpp: the page's calls (page_calls.h) on the stand-in.
#include "tests/platform/page_stand_in.h"

#include <algorithm>

#include "platform/web/page_calls.h"

// A function-local static gives each call the same page, made on first use and kept for the whole
// test program, so tests can read back what the calls left on it.
page_stand_in& stand_in_page() {
  static page_stand_in page;
  return page;
}

void page_open_picture() { stand_in_page().picture_open = true; }
void page_close_picture() { stand_in_page().picture_open = false; }
void page_show_picture(const uint8_t*, int, int, int, int) { ++stand_in_page().pictures_shown; }
void page_take_keys(bool) {}
bool page_stop_requested() { return false; }
double page_now_ms() { return stand_in_page().now_ms; }
// Sleeping is the only thing that moves this clock, so time advances by exactly what the program
// asks to sleep.
void page_sleep_ms(int ms) { stand_in_page().now_ms += ms; }

std::string page_open_sound(int sound_on, int rate) {
  page_stand_in& page = stand_in_page();
  page.sound_open = sound_on != 0;
  page.sound_rate = rate;
  // Reopening makes the start negative again, so page_heard_frame reports 0 until page_start_sound
  // runs.
  page.sound_start_ms = -1;
  page.queued_frames = 0;
  return {};
}

void page_start_sound() { stand_in_page().sound_start_ms = stand_in_page().now_ms; }

void page_queue_sound(const int16_t*, int frames) { stand_in_page().queued_frames += frames; }

int64_t page_heard_frame() {
  const page_stand_in& page = stand_in_page();
  if (page.sound_start_ms < 0) return 0;
  // At rate 44100 and 500 ms since the start this gives 22050 frames, capped at what was queued,
  // so an output that ran dry stays at its last queued frame.
  const auto played = static_cast<int64_t>((page.now_ms - page.sound_start_ms) * page.sound_rate / 1000);
  return std::min(played, page.queued_frames);
}

void page_close_sound() { stand_in_page().sound_open = false; }

void page_row_read(int position, int row) { stand_in_page().rows_read.emplace_back(position, row); }
