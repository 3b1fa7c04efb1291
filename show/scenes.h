// scenes.h: the eight scenes of the script, each played from its set-up to its end point in the music.
#pragma once

#include "show/scene_script.h"

namespace zelto {

// Scene 1: the first picture, held until position 1, row 32.
void play_first_picture(const show_pages& pages);
// Scene 2: the second picture, held until position 4; then the Gouraud scene's colours.
void play_second_picture(const show_pages& pages);
// Scene 3: model A circling, Gouraud-shaded, until position 5.
void play_gouraud_scene(const show_pages& pages);
// Scene 4: model A circling on, environment-mapped with the first texture, from position 6 to 7.
void play_env_mapped_scene(const show_pages& pages);
// Scene 5: four flat-shaded copies of model D flying at the viewer, until position 10.
void play_copies_scene(const show_pages& pages);
// Scene 6: model B dropping in, the logo over it, until position 13.
void play_logo_scene(const show_pages& pages);
// Scene 7: model C over the backdrop picture, the badge sliding in, until position 17.
void play_backdrop_scene(const show_pages& pages);
// Scene 8: model E flying in, until position 19 or its 535th frame.
void play_finale(const show_pages& pages);

}  // namespace zelto
