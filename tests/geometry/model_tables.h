// model_tables.h: the five stored models as tests see them: tables, layout and what the show
// requires of each.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "geometry/vector.h"

namespace zelto {

struct model_table {
  std::string name;
  const vector3* vertices;
  int vertex_count;
  const int16_t* faces;
  int face_count;
  int words;                        // words per face
  int distinct;                     // distinct vertex positions
  int16_t extent[3];                // each coordinate spans -extent .. extent
  std::map<int, int> colour_bases;  // faces per colour_base (four-word models)
};

// Models A to E, in that order.
const std::vector<model_table>& model_tables();

// Puts a model into the object store as its loader would (model D as one copy).
void put_in_store(const model_table& model);

}  // namespace zelto
