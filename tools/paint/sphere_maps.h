// The two environment textures: 256 x 256 sphere maps, the picture of a mirror ball, each with its palette.
#pragma once

#include "quantise.h"

// Chrome reflecting a blue sky, a bright horizon and warm ground, the sun up and to the left. All 256
// entries; entry 0 black and entries 32..65 the steel ramp of `steel_ramp_base`.
painted_picture paint_chrome_map();

// Polished gold in a dark room with two soft lights, in entries 0..191 only (entry 0 black).
painted_picture paint_gold_map();
