// page_stand_in.h: the page as the web platform's tests see it, in place of page.js and sound.js:
// a clock that moves only when the program sleeps, an audio output that plays what is queued at
// the mixing rate from its start, and what the page was asked.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

struct page_stand_in {
  double now_ms = 1000;
  bool picture_open = false;
  int pictures_shown = 0;
  bool sound_open = false;
  int sound_rate = 0;
  double sound_start_ms = -1;  // when the output started; negative before
  int64_t queued_frames = 0;
  std::vector<std::pair<int, int>> rows_read;
};

// The page the web platform's calls act on.
page_stand_in& stand_in_page();
