// The first picture's backdrop: chrome spheres on a checkerboard under a dusk sky with stars, ray traced.
#pragma once

#include "grid.h"

// Renders the scene at width x height, each pixel the mean of samples x samples rays.
rgb_picture render_dusk_scene(int width, int height, int samples);
