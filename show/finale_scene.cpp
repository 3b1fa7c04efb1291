// finale_scene.cpp: scene 8: model E flies in from far away, swaying from side to side, until position 19
// or its 535th frame, which is not drawn.
#include "display/page.h"
#include "display/palette.h"
#include "geometry/fixed.h"
#include "geometry/loaders.h"
#include "geometry/trig.h"
#include "geometry/view.h"
#include "show/chunks.h"
#include "show/music_sync.h"
#include "show/object_passes.h"
#include "show/scene_progress.h"
#include "show/scenes.h"
#include "show/script_state.h"

namespace zelto {

void play_finale(const show_pages& pages) {
  constexpr object_look look{face_filler::gouraud_in_bands, -10};
  begin_scene(8);
  clear_page(screen);
  start_at_rest();
  read_palette_chunk();
  load_colours(0, palette_entries, 0);
  load_model_e();
  set_up_object(look);
  view.object_position = {0, 0, -2000};

  for (;;) {
    const music_info now = poll_music();
    script.angle_a = wrap16(script.angle_a + 2);
    script.angle_b = wrap16(script.angle_b + 3);
    // The object comes 20 nearer a frame for 100 frames, to z = 0, and stays there.
    if (script.scene_state == 0) view.object_position.z = wrap16(view.object_position.z + 20);
    script.frame_count = wrap16(script.frame_count + 1);
    if (script.frame_count == 100) script.scene_state = 1;
    if (script.frame_count == 535) return;
    script.angle_a = wrap_angle(script.angle_a);
    script.angle_b = wrap_angle(script.angle_b);
    view.object_position.x = wrap16(sin_table[script.angle_a] >> 4);
    const int16_t e = wrap_angle(view.object_position.x);
    const int16_t d = wrap_angle(wrap16((cos_table[script.angle_b] >> 5) + 90));
    turn_object(e, d);
    compose_object(look, pages.back_buffer);
    show_frame(pages.back_buffer);
    if (now.music_position >= 19) return;
  }
}

}  // namespace zelto
