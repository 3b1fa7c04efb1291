// score.h: the composition: the song's form along the show's order positions, and the module it makes.
#pragma once

#include "tools/compose/s3m_module.h"

constexpr int song_positions = 21;  // order positions 0..20; the show stops the music when 20 starts

// The song at speed 6, tempo 125 (a row 0.12 s, a pattern 7.68 s), played straight through from
// position 0 to 20 with no jump or break. Positions that play the same music share a pattern.
s3m_module compose_song();

// The same orders and rows at the fastest tempo and speed 1, for quick whole-show runs.
s3m_module fast_variant(s3m_module song);
