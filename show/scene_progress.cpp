// scene_progress.cpp: the script's progress, kept as it goes.
#include "show/scene_progress.h"

#include "display/page.h"
#include "display/presenter.h"
#include "show/demo_main.h"

int16_t current_scene = 0;
int32_t frames_drawn = 0;

void begin_scene(int16_t number) {
  if (number == 1) frames_drawn = 0;
  current_scene = number;
}

void show_frame() {
  // Colours changed since the last frame show on that frame, before the new one is counted.
  present_now();
  ++frames_drawn;
  copy_page(back_buffer, screen);
}
