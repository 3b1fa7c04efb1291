// copies.h: the four copies of the frame model, each turned about the viewing axis and pushed
// along it by an offset of its own.
#pragma once

#include <cstdint>

namespace zelto {

// world_vertices[first .. end - 1] = object_vertices turned by angle about z, z moved by copy_offsets[k].
void place_copies(int16_t angle, int16_t first, int16_t end, int16_t k);

}  // namespace zelto
