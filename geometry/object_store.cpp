// object_store.cpp: the store and its start values, which are model A's faces and counts.
#include "geometry/object_store.h"

#include <algorithm>

namespace zelto {

std::array<int16_t, face_list_words> model_a_face_list() {
  std::array<int16_t, face_list_words> words{};
  std::copy_n(model_a_faces, model_a_face_count * 3, words.begin());
  return words;
}

object_store store;

}  // namespace zelto
