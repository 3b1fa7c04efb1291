// copies_scene.cpp: scene 5: four flat-shaded copies of model D fly at the viewer one behind the other,
// turning about the viewing axis; during position 8 the picture holds, then they turn the other way.
#include <algorithm>

#include "display/palette.h"
#include "geometry/copies.h"
#include "geometry/fixed.h"
#include "geometry/loaders.h"
#include "geometry/normals.h"
#include "geometry/object_store.h"
#include "geometry/rotation.h"
#include "geometry/view.h"
#include "show/music_sync.h"
#include "show/object_passes.h"
#include "show/scene_progress.h"
#include "show/scenes.h"
#include "show/script_state.h"

namespace zelto {

// Vertices of one copy of model D in the object store.
constexpr int16_t copy_vertices = 60;

// Copies 0..3 turned by the angle and moved along z by their offsets.
static void place_all_copies(int16_t angle) {
  for (int16_t k = 0; k < 4; ++k)
    place_copies(angle, wrap16(copy_vertices * k), wrap16(copy_vertices * k + copy_vertices), k);
}

void play_copies_scene(const show_pages& pages) {
  constexpr object_look look{face_filler::flat, 0};
  begin_scene(5);
  start_at_rest();
  load_model_d();
  for (int16_t k = 0; k < 4; ++k) view.copy_offsets[k] = wrap16(300 * k - 1000);
  // The copies are turned once and for all by 90 degrees about x, to face the viewer.
  transform_vertices(0, 90);
  std::copy_n(store.world_vertices, store.vertex_count, store.object_vertices);
  transform_vertices(0, 0);
  place_all_copies(script.angle_a);
  // Turns about z leave the z of every face normal as it is: one rotation serves the whole scene.
  compute_face_normals();
  rotate_face_normals(script.angle_a, script.angle_b);
  measure_face_normals();
  script.angle_b = 5;
  for (int16_t i = 0; i < 64; ++i)
    set_colour(i, wrap16(div_trunc(50 * i, 74)), 6, wrap16(div_trunc(64 * i, 74)));

  for (;;) {
    music_info now = poll_music();
    if (now.music_position >= 8) {
      script.angle_b = -5;
      now = wait_for_music(9, 0);
    }
    script.angle_a = wrap16(script.angle_a + script.angle_b);
    for (int16_t& offset : view.copy_offsets) {
      offset = wrap16(offset + 40);
      if (offset > 200) offset = -1000;
    }
    script.angle_a = wrap_angle(script.angle_a);
    script.angle_b = wrap_angle(script.angle_b);
    place_all_copies(script.angle_a);
    compose_object(look, pages.back_buffer);
    show_frame(pages.back_buffer);
    if (now.music_position >= 10) return;
  }
}

}  // namespace zelto
