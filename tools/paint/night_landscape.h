// The second picture's backdrop: fractal mountains under a nebula, drawn column by column like a
// voxel-landscape flight.
#pragma once

#include "grid.h"

// Renders the landscape at width x height (draw at twice the final size and shrink for smooth edges).
rgb_picture render_night_landscape(int width, int height);
