// headless.h: controls of the headless platform, which runs the show's core with no window,
// no sound and a virtual clock: time moves only when the show sleeps or waits.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The start of one row of the music on the virtual clock.
struct headless_row_start {
  int64_t time_ns;
  int16_t position;
  int16_t row;
};

// Back to the start: clock at 0, empty call log, a display available, no music scripted.
void headless_reset();

// The music as heard: rows starting at the given times (ascending). After the last row
// the song is over and the show is asked to stop, as a user would stop a show that never ends.
void headless_script_music(std::vector<headless_row_start> rows);

// A regular song: `positions` patterns of 64 rows, each row lasting row_ns.
std::vector<headless_row_start> headless_regular_song(int positions, int64_t row_ns);

// Whether platform_open_display succeeds.
void headless_set_display_available(bool available);

// The user asks the show to end once the clock reaches this time.
void headless_stop_at(int64_t time_ns);

// Every platform and music kit call so far, by name, in order (presents are not logged).
const std::vector<std::string>& headless_log();

// Called at each present with the clock, the 64000 screen bytes and the 768 DAC bytes.
using headless_present_hook = std::function<void(int64_t time_ns, const uint8_t* screen, const uint8_t* dac)>;
void headless_on_present(headless_present_hook hook);

// The current time of the virtual clock, as platform_time_ns gives it.
int64_t headless_time_ns();
