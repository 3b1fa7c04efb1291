// object_store.cpp: the store and its start values, which are model A's faces and counts.
#include "geometry/object_store.h"

#include <algorithm>

#include "geometry/models.h"

namespace zelto {

object_store store;

void reset_object_store() {
  store = object_store{};
  std::copy_n(model_a_faces, model_a_face_count * 3, store.face_list);
  store.vertex_count = model_a_vertex_count;
  store.face_count = model_a_face_count;
}

}  // namespace zelto
