// orbit_scenes.cpp: scenes 3 and 4: model A circles in front of the viewer, first Gouraud-shaded, then
// environment-mapped, its motion running on from one scene into the other.
#include "geometry/fixed.h"
#include "geometry/loaders.h"
#include "geometry/rotation.h"
#include "geometry/trig.h"
#include "geometry/view.h"
#include "raster/span_tables.h"
#include "show/chunks.h"
#include "show/memory_blocks.h"
#include "show/music_sync.h"
#include "show/object_passes.h"
#include "show/scene_progress.h"
#include "show/scenes.h"
#include "show/script_state.h"

namespace zelto {

// The orbit of both scenes: the object circles (0, 0, -200) at radius 150, 3 degrees a frame, spinning
// about two axes, the second of them swinging between 58 and 122 degrees.
static void orbit_and_turn() {
  script.angle_a = wrap_angle(wrap16(script.angle_a + 3));
  script.angle_b = wrap_angle(wrap16(script.angle_b + 4));
  script.angle_c = wrap_angle(wrap16(script.angle_c + 3));
  const int16_t d = wrap_angle(wrap16((sin_table[script.angle_b] >> 5) + 90));
  place_object(script.angle_c, 0);
  view.object_position.z = wrap16(view.object_position.z - 200);
  turn_object(script.angle_a, d);
}

void play_gouraud_scene(const show_pages& pages) {
  constexpr object_look look{face_filler::gouraud, -10};
  begin_scene(3);
  load_model_a();
  set_up_object(look);
  view.orbit_vector = {0, 0, 150};

  do {
    orbit_and_turn();
    compose_object(look, pages.back_buffer);
    show_frame(pages.back_buffer);
  } while (poll_music().music_position < 5);
}

void play_env_mapped_scene(const show_pages& pages) {
  constexpr object_look look{face_filler::textured, -10};
  begin_scene(4);
  // Model A stays loaded; the set-up leaves the script's angles alone, so the orbit goes on without a jump.
  view.orbit_vector = {0, 0, 150};
  set_up_object(look);
  pictures.texture_map = obtain_texture_block();
  // No retrace wait: scene 3's last frame changes colour on the screen.
  read_palette_chunk_into_dac();
  read_texture_chunk(pictures.texture_map);
  wait_for_music(6, 0);

  do {
    orbit_and_turn();
    compose_object(look, pages.back_buffer);
    show_frame(pages.back_buffer);
  } while (poll_music().music_position < 7);
}

}  // namespace zelto
