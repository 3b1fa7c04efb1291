// lighting.h: turns rotated normals into colour indices (one light, lit both ways) or into
// environment-map coordinates.
#pragma once

#include <cstdint>

#include "geometry/vector.h"

namespace zelto {

// The direction of the single light.
extern const vector3 light_vector;

// vertex_shade[v] = 32 + 32 |cos| of the angle between rotated vertex normal v and the light.
void shade_vertices();
// vertex_shade[f] the same for rotated face normal f.
void shade_faces();
// texture_coords[v] = (x + 128, y + 128) of rotated vertex normal v.
void make_env_coords();

}  // namespace zelto
