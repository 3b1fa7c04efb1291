// logo_scene.cpp: scene 6: model B drops in from above while circling, pauses while the logo is shown,
// holds still during position 11, and drops on away under the logo.
#include "display/page.h"
#include "display/palette.h"
#include "display/retrace.h"
#include "geometry/fixed.h"
#include "geometry/loaders.h"
#include "geometry/rotation.h"
#include "geometry/trig.h"
#include "geometry/view.h"
#include "raster/sprites.h"
#include "show/chunks.h"
#include "show/memory_blocks.h"
#include "show/music_sync.h"
#include "show/object_passes.h"
#include "show/scene_progress.h"
#include "show/scenes.h"
#include "show/script_state.h"

namespace zelto {

// Three computed bands of 64 colours, one for each colour base of model B: 0, 64 and 128.
static void load_colour_bands() {
  for (int16_t i = 0; i < 64; ++i)
    set_colour(i, wrap16(div_trunc(23 * i, 74)), wrap16(div_trunc(55 * i, 74)), wrap16(div_trunc(i, 10)));
  for (int16_t i = 0; i < 64; ++i)
    set_colour(wrap16(64 + i), wrap16(div_trunc(i, 10)), wrap16(div_trunc(i, 10)),
               wrap16(div_trunc(55 * i, 64)));
  for (int16_t i = 0; i < 64; ++i) {
    const int16_t grey = wrap16(div_trunc(55 * i, 64));
    set_colour(wrap16(128 + i), grey, grey, grey);
  }
}

void play_logo_scene(const show_pages& pages) {
  constexpr object_look look{face_filler::gouraud_in_bands, -10};
  begin_scene(6);
  start_at_rest();
  clear_page(screen);
  load_colour_bands();
  pictures.logo_sprite = obtain_logo_block();
  read_palette_chunk();
  read_chunk(pictures.logo_sprite, logo_chunk_size);
  // Entries 192..254 are the logo's; 255, its transparent value, keeps its colour.
  wait_retrace();
  load_colours(192, 63, 192);
  load_model_b();
  set_up_object(look);
  view.orbit_vector = {0, -500, 100};

  for (;;) {
    script.angle_a = wrap16(script.angle_a + 2);
    script.angle_b = wrap16(script.angle_b + 3);
    if (script.scene_state == 0 || script.scene_state == 2)
      view.orbit_vector.y = wrap16(view.orbit_vector.y + 5);
    script.frame_count = wrap16(script.frame_count + 1);
    music_info now = poll_music();
    if (now.music_position >= 11) {
      script.angle_b = -5;
      // The hold moves the position on; the row stays the one read before it.
      now.music_position = wait_for_music(12, 0).music_position;
    }
    if (script.frame_count == 100) script.scene_state = 1;
    if (now.music_position >= 11 && now.music_row >= 46) script.scene_state = 2;
    script.angle_a = wrap_angle(script.angle_a);
    script.angle_b = wrap_angle(script.angle_b);
    const int16_t e = wrap_angle(wrap16(sin_table[script.angle_a] >> 3));
    const int16_t d = wrap_angle(wrap16(cos_table[script.angle_b] >> 3));
    place_object(script.angle_a, 0);
    view.object_position.z = wrap16(view.object_position.z - 100);
    turn_object(e, d);
    compose_object(look, pages.back_buffer);
    if (script.scene_state >= 1) draw_logo_sprite(40, 10, pages.back_buffer);
    show_frame(pages.back_buffer);
    if (now.music_position >= 13) return;
  }
}

}  // namespace zelto
