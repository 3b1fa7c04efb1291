// The palettes (and the fixed parts of palettes) that the 3D scenes shade their objects with.
#pragma once

#include "palette.h"
#include "quantise.h"

// Black with the ice ramp the orbiting object is Gouraud-shaded with at entries 32..65; the second picture
// is painted around these entries, so that its palette serves that scene unchanged.
dac_palette ice_ramp_base();

// Black with a steel ramp at entries 32..65, night blue to a warm white: the orbiting object's last
// Gouraud frame stays on screen in the chrome palette while its texture loads. (The flat-shaded scene
// sets entries 0..63 itself, and its copies never reach shades 64 and 65.)
dac_palette steel_ramp_base();

// Entries 192 and 193 as the logo scene's grey band continues into them (the brightest shades of its grey
// faces land there), the rest black.
dac_palette logo_base();

// The finale: entry 0 black and three shaded bands for the figure's three colour bases, shades at 32..65
// of each (silver-blue body, red trim, gold-to-flame accents).
dac_palette finale_palette();

// Entries for a picture painted around a shade ramp: 0 and 32..65 kept, every other entry chosen.
entry_set around_shade_ramp();
