// Previews of the art as the 3D scenes will show it: balls shaded with each scene's ramps or mapped with
// its texture, the logo over the logo scene's bands, for judging the palettes by eye.
#pragma once

#include <string>
#include <vector>

#include "data_file.h"

// Writes the preview PNGs into `directory` (which must exist).
void write_scene_previews(const std::vector<data_chunk> &chunks, const std::string &directory);
