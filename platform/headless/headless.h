// headless.h: controls of the headless platform, which runs the show's core with no window and
// no loudspeaker, on a virtual clock: time moves only when the show sleeps or waits.
//
// The music comes in one of two ways:
// - scripted (headless_script_music): a list of row starts, for tests;
// - mixed (no script): music_load_module loads the module through libxmp, and music time is the
//   number of samples libxmp has mixed since music_play_module, divided by the mixing rate.
//   A reading gives the latest row that started at or before the clock; a wait for the next row
//   moves the clock to that row's first sample. A song that reaches its end and starts over (as
//   libxmp counts it: the end of the order list, or a jump back to a part already played) ends the
//   run: the show is asked to stop, as at the end of a script.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/music.h"

// The start of one row of the music on the virtual clock.
struct headless_row_start {
  int64_t time_ns;
  int16_t position;
  int16_t row;
};

// Back to the start: clock at 0, empty call log, a display available, no music scripted, no observer,
// mixing at 44100 Hz with no lead.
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

// Every platform and music kit call so far, by name, in order (presents are not logged): for
// tests of the order in which the show starts and stops things.
const std::vector<std::string>& headless_log();

// What happens on the headless platform, told as it happens to a tool or test that follows the
// show's course. Pointers and spans are valid during the call only.
struct frame_shown {  // a present: the clock, the 64000 screen bytes and the 768 DAC bytes
  int64_t time_ns;
  const uint8_t* screen;
  const uint8_t* dac;
};
struct sound_mixed {  // mixed music, straight after the stretch before: interleaved 16-bit stereo
  std::span<const int16_t> samples;
};
struct music_started {};   // the module starts playing, and the clock with it
struct display_closed {};  // the show closes its picture as it shuts down
using headless_event = std::variant<frame_shown, sound_mixed, music_started, display_closed>;

using headless_observer = std::function<void(const headless_event& event)>;
void headless_observe(headless_observer observer);

// The current time of the virtual clock, as platform_time_ns gives it.
int64_t headless_time_ns();

// Mixed music: the rate that the set-up screen is taken to choose (music_set_defaults resets the
// kit to 44100 Hz; music_config_screen then applies this choice).
void headless_choose_mixing_rate(int rate);

// Mixed music: how far ahead of the clock the sound is mixed, as a device keeps sound queued.
// Readings still follow the clock alone.
void headless_set_sound_lead_ns(int64_t lead_ns);

// The music as a reading at time_ns gives it (the latest row started at or before; 0, 0 before
// the first), from the rows heard so far.
music_info headless_music_at(int64_t time_ns);

// The music as an uninterrupted play has it at time_ns, and the clock reading time_ns: ahead, the
// music mixes on to it; back, it is mixed again from its start (each mixed stretch handed on as
// it is mixed). The smallest seek that keeps a run exact, for the tools and tests that start
// a show part way.
void headless_seek_music(int64_t time_ns);

// The song ran out before the show ended: the script's last row passed, or mixed music started over.
bool headless_song_over();
