// web_main.cpp: the program's entry for the page: Play calls it with the sound set-up's choice,
// and it plays the show from the files the page put in the program's folder.
#include <emscripten.h>

#include "platform/web/web_music.h"
#include "show/demo_main.h"

extern "C" EMSCRIPTEN_KEEPALIVE int web_play(int sound_on, int rate) {
  choose_sound(sound_on != 0, rate);
  return run_show(show_files{});
}
