// scene_progress.cpp: the script's progress, kept as it goes.
#include "show/scene_progress.h"

#include "display/page.h"
#include "display/presenter.h"
#include "show/steering.h"

namespace zelto {

void begin_scene(int16_t number) {
  if (number == 1) script.frames_drawn = 0;
  script.current_scene = number;
}

void show_frame(const uint8_t* composed) {
  // Colours changed since the last frame show on that frame, before the new one is counted.
  present_now();
  ++script.frames_drawn;
  copy_page(composed, screen);
  follow_viewer();
}

}  // namespace zelto
