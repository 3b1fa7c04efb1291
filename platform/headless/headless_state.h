// headless_state.h: the state of the one headless run, shared by its display half
// (headless_platform.cpp) and its music half (headless_music.cpp).
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/xmp/module_player.h"

constexpr int64_t never_ns = std::numeric_limits<int64_t>::max();

struct headless_state {
  int64_t now_ns = 0;          // the virtual clock
  int64_t stop_ns = never_ns;  // when the user asks the show to end
  bool display_available = true;
  std::vector<std::string> log;
  headless_call_hook on_call;
  headless_present_hook on_present;

  bool scripted = false;                 // rows come from a script, not from libxmp
  bool script_ran_out = false;           // a wait went past the script's last row
  std::vector<headless_row_start> rows;  // the script, or the rows mixed so far
  music_info info{0, 0};                 // the record music_get_info hands out
  headless_sound_hook on_sound;
  int chosen_rate = 44100;  // the set-up screen's choice
  int mixing_rate = 44100;  // the kit's setting
  int64_t sound_lead_ns = 0;
  module_player* playing = nullptr;  // the mixed module being played
  int64_t mixed_samples = 0;         // samples mixed since music_play_module
  int64_t song_end_ns = never_ns;    // when mixed music started over
};

// The one headless run.
extern headless_state state;

void log_call(const char* name);

// After the clock has moved: mixes the music (if any plays) up to the clock and the lead.
void mix_to_clock();
