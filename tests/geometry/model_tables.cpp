// model_tables.cpp: the five stored models as tests see them.
#include "model_tables.h"

#include <algorithm>

#include "geometry/models.h"
#include "geometry/object_store.h"

namespace zelto {

// Built once, on the first call, as a function-local static. Tests index the list by position, so
// model D must stay at index 3. Each entry lists, in order: name, vertex table, vertex count, face
// table, face count, words per face, distinct positions, extent, and faces per colour base. Only
// the four-word models B and E have colour bases.
const std::vector<model_table>& model_tables() {
  static const std::vector<model_table> tables = {
      {"A",
       model_a_vertices,
       model_a_vertex_count,
       model_a_faces,
       model_a_face_count,
       3,
       270,
       {38, 79, 47},
       {}},
      {"B",
       model_b_vertices,
       model_b_vertex_count,
       model_b_faces,
       model_b_face_count,
       4,
       112,
       {54, 6, 65},
       {{0, 152}, {64, 20}, {128, 32}}},
      {"C",
       model_c_vertices,
       model_c_vertex_count,
       model_c_faces,
       model_c_face_count,
       3,
       542,
       {88, 105, 87},
       {}},
      {"D",
       model_d_vertices,
       model_d_vertex_count,
       model_d_faces,
       model_d_face_count,
       3,
       60,
       {82, 17, 67},
       {}},
      {"E",
       model_e_vertices,
       model_e_vertex_count,
       model_e_faces,
       model_e_face_count,
       4,
       487,
       {43, 82, 55},
       {{0, 256}, {64, 516}, {128, 160}}},
  };
  return tables;
}

// Copies face_count * words words, so B and E bring their colour word along with the three vertex
// indices. Counts are narrowed to int16_t. No other store field is touched.
void put_in_store(const model_table& model) {
  std::copy_n(model.vertices, model.vertex_count, store.object_vertices);
  std::copy_n(model.faces, model.face_count * model.words, store.face_list.begin());
  store.vertex_count = static_cast<int16_t>(model.vertex_count);
  store.face_count = static_cast<int16_t>(model.face_count);
}

}  // namespace zelto
