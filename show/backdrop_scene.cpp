// backdrop_scene.cpp: scene 7: model C, environment-mapped with the second texture, approaches over the
// backdrop picture; from position 14 the badge slides in from the left.
#include "display/page.h"
#include "display/retrace.h"
#include "geometry/fixed.h"
#include "geometry/loaders.h"
#include "geometry/view.h"
#include "raster/span_tables.h"
#include "raster/sprites.h"
#include "show/chunks.h"
#include "show/memory_blocks.h"
#include "show/music_sync.h"
#include "show/object_passes.h"
#include "show/scene_progress.h"
#include "show/scenes.h"
#include "show/script_state.h"

namespace zelto {

// The backdrop and the badge are stored in indices 0..63 and shown with DAC entries 192..255.
constexpr uint8_t backdrop_colours = 192;

void play_backdrop_scene(const show_pages& pages) {
  const object_look look{face_filler::textured, 0, pages.backdrop_buffer};
  begin_scene(7);
  start_at_rest();
  // No retrace wait: scene 6's last frame changes colour on the screen.
  read_palette_chunk_into_dac();
  read_texture_chunk(pictures.texture_map);
  pictures.badge_sprite = obtain_badge_block();
  read_palette_chunk();
  read_chunk(pages.backdrop_buffer, picture_chunk_size, backdrop_colours);
  // The backdrop goes on the screen just before its colours.
  wait_retrace();
  copy_page(pages.backdrop_buffer, screen);
  load_colours(backdrop_colours, 64, 0);
  // The badge's colours replace the backdrop's for the rest of the show.
  read_palette_chunk();
  read_chunk(pictures.badge_sprite, badge_chunk_size, backdrop_colours);
  wait_retrace();
  load_colours(backdrop_colours, 64, 0);
  load_model_c();
  set_up_object(look);
  view.object_position.z = -800;

  for (;;) {
    const music_info now = poll_music();
    if (now.music_position >= 14) script.scene_state = 1;
    if (script.scene_state == 1 && script.frame_count <= 32) {
      script.frame_count = wrap16(script.frame_count + 1);
      script.badge_x = wrap16(script.badge_x + 2);
    }
    script.angle_a = wrap16(script.angle_a + 2);
    script.angle_b = wrap16(script.angle_b + 3);
    // The object approaches from -800 and stops at 2.
    if (view.object_position.z <= 0) view.object_position.z = wrap16(view.object_position.z + 2);
    script.angle_a = wrap_angle(script.angle_a);
    script.angle_b = wrap_angle(script.angle_b);
    turn_object(script.angle_a, script.angle_b);
    compose_object(look, pages.back_buffer);
    draw_badge_sprite(script.badge_x, script.badge_y, pages.back_buffer);
    show_frame(pages.back_buffer);
    if (now.music_position >= 17) return;
  }
}

}  // namespace zelto
