// loaders.cpp: copy the stored models into the object store.
#include "geometry/loaders.h"

#include <algorithm>

#include "geometry/fixed.h"
#include "geometry/models.h"
#include "geometry/object_store.h"

namespace zelto {

namespace {

void load(const vector3* vertices, int vertices_count, const int16_t* faces, int faces_count,
          int words_per_face) {
  std::copy_n(vertices, vertices_count, store.object_vertices);
  std::copy_n(faces, faces_count * words_per_face, store.face_list.begin());
  store.vertex_count = wrap16(vertices_count);
  store.face_count = wrap16(faces_count);
}

}  // namespace

// Copies vertex_count vertices, never more than model A has: loaded after another model, A would
// otherwise read past its table (its faces are gone by then anyway; the show loads it first).
void load_model_a() {
  std::copy_n(model_a_vertices, std::min<int>(store.vertex_count, model_a_vertex_count),
              store.object_vertices);
}

void load_model_b() { load(model_b_vertices, model_b_vertex_count, model_b_faces, model_b_face_count, 4); }

void load_model_c() { load(model_c_vertices, model_c_vertex_count, model_c_faces, model_c_face_count, 3); }

void load_model_d() {
  constexpr int face_words = model_d_face_count * 3;
  for (int k = 0; k < 4; ++k) {
    std::copy_n(model_d_vertices, model_d_vertex_count, &store.object_vertices[model_d_vertex_count * k]);
    for (int j = 0; j < face_words; ++j) {
      store.face_list[face_words * k + j] = add16(model_d_faces[j], model_d_vertex_count * k);
    }
  }
  store.vertex_count = 4 * model_d_vertex_count;
  store.face_count = 4 * model_d_face_count;
}

void load_model_e() { load(model_e_vertices, model_e_vertex_count, model_e_faces, model_e_face_count, 4); }

}  // namespace zelto
