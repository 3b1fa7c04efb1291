// object_passes.cpp: set-up, turn and frame step of the current object.
#include "show/object_passes.h"

#include "display/page.h"
#include "geometry/fixed.h"
#include "geometry/lighting.h"
#include "geometry/normals.h"
#include "geometry/object_store.h"
#include "geometry/projection.h"
#include "geometry/rotation.h"
#include "raster/flat_triangle.h"
#include "raster/gouraud_triangle.h"
#include "raster/textured_triangle.h"

namespace zelto {

static bool four_words(face_filler filler) { return filler == face_filler::gouraud_in_bands; }

void set_up_object(const object_look& look) {
  const bool four = four_words(look.filler);
  // The normals depend only on differences of vertices: the object's position here does not matter.
  place_object(0, 0);
  transform_vertices(0, 0);
  if (four)
    compute_face_normals_4();
  else
    compute_face_normals();
  rotate_face_normals_z(0, 0);
  if (four)
    average_vertex_normals_4();
  else
    average_vertex_normals();
  measure_vertex_normals();
  rotate_vertex_normals(0, 0);
  if (look.filler == face_filler::textured) scale_vertex_normals(128);
}

void turn_object(int16_t a, int16_t b) {
  transform_vertices(a, b);
  rotate_vertex_normals(a, b);
  rotate_face_normals_z(a, b);
}

// The colour indices or texture coordinates that the filler reads.
static void shade_for(face_filler filler) {
  switch (filler) {
    case face_filler::flat:
      shade_faces();
      break;
    case face_filler::gouraud:
    case face_filler::gouraud_in_bands:
      shade_vertices();
      break;
    case face_filler::textured:
      make_env_coords();
      break;
  }
}

// Draws the faces into the page in the sorted order, skipping those whose facing value is not above
// the threshold.
static void draw_faces(int16_t threshold, face_filler filler, uint8_t* page) {
  const int words = four_words(filler) ? 4 : 3;
  for (int k = 0; k < store.face_count; ++k) {
    const int16_t f = store.face_order[k];
    if (store.rotated_face_normals.z[f] <= threshold) continue;
    const int16_t* face = &store.face_list[f * words];
    const screen_point p0 = store.screen_points[face[0]];
    const screen_point p1 = store.screen_points[face[1]];
    const screen_point p2 = store.screen_points[face[2]];
    switch (filler) {
      case face_filler::flat:
        draw_flat_triangle(p0.x, p0.y, p1.x, p1.y, p2.x, p2.y, store.vertex_shade[f], page);
        break;
      case face_filler::gouraud:
        draw_gouraud_triangle(p0.x, p0.y, store.vertex_shade[face[0]], p1.x, p1.y,
                              store.vertex_shade[face[1]], p2.x, p2.y, store.vertex_shade[face[2]], page);
        break;
      case face_filler::gouraud_in_bands: {
        // The face's colour base picks its palette band; the sum wraps at 256.
        const int16_t base = face[3];
        draw_gouraud_triangle(p0.x, p0.y, low8(store.vertex_shade[face[0]] + base), p1.x, p1.y,
                              low8(store.vertex_shade[face[1]] + base), p2.x, p2.y,
                              low8(store.vertex_shade[face[2]] + base), page);
        break;
      }
      case face_filler::textured: {
        const texture_coord t0 = store.texture_coords[face[0]];
        const texture_coord t1 = store.texture_coords[face[1]];
        const texture_coord t2 = store.texture_coords[face[2]];
        draw_textured_triangle(p0.x, p0.y, t0.u, t0.v, p1.x, p1.y, t1.u, t1.v, p2.x, p2.y, t2.u, t2.v, page);
        break;
      }
    }
  }
}

void compose_object(const object_look& look, uint8_t* page) {
  if (four_words(look.filler))
    compute_face_depth_4();
  else
    compute_face_depth();
  sort_faces(0, wrap16(store.face_count - 1));
  shade_for(look.filler);
  project_vertices();
  if (look.backdrop != nullptr)
    copy_page(look.backdrop, page);
  else
    clear_page(page);
  draw_faces(look.threshold, look.filler, page);
}

}  // namespace zelto
