// parts.h: the song's parts written a bar at a time: pads, bass, arpeggio and drums, on fixed channels.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "tools/compose/instruments.h"
#include "tools/compose/notation.h"
#include "tools/compose/s3m_module.h"

// The module's channels, left to right in the pattern.
enum channel_number : int {
  ch_kick,
  ch_snare,
  ch_hats,
  ch_bass,
  ch_pad_low,
  ch_pad_mid,
  ch_pad_high,
  ch_lead,
  ch_arp,
  ch_bell,
  ch_fx,
  // Stereo twins of the centre's parts, see double_in_stereo.
  ch_kick_twin,
  ch_snare_twin,
  ch_bass_twin,
  ch_lead_twin,
  channel_count,
};

// The parts that play on two channels mirrored across the middle, and their twins' channels.
struct stereo_twin {
  int channel, twin;
  uint8_t instrument, twin_instrument;
};
constexpr std::array<stereo_twin, 4> stereo_twins = {{{ch_kick, ch_kick_twin, ins_kick, ins_kick_twin},
                                                      {ch_snare, ch_snare_twin, ins_snare, ins_snare_twin},
                                                      {ch_bass, ch_bass_twin, ins_bass, ins_bass_twin},
                                                      {ch_lead, ch_lead_twin, ins_lead, ins_lead_twin}}};

// Rows in a bar of four beats of four rows.
constexpr int bar_rows = 16;

// One event: `note` by name ("" for none), `instrument` 0 and `volume` s3m_empty_volume for none.
void write_note(s3m_pattern& pattern, int row, int channel, std::string_view note, uint8_t instrument,
                uint8_t volume);

// An effect command on one channel's row, leaving its note alone.
void write_effect(s3m_pattern& pattern, int row, int channel, char command, uint8_t info);

// The chord on the three pad channels at `row`, its voicing moved by `octaves`. Coming `from`
// another chord, only the voices that move are struck again; the others ring on.
void write_pads(s3m_pattern& pattern, int row, const chord& c, uint8_t volume, int octaves = 0,
                const chord* from = nullptr);

// The pads played legato through the song, in order: a voice struck again on the note it holds only
// takes the new volume, and one that moves glides there at once (G) instead of starting the sample
// over, whose slow attack would leave a hole at every chord change. A cut ends the held note.
void tie_pads(std::span<s3m_pattern> song);

// Kick, snare, bass and lead copied to their twins' channels, each twin playing its own instrument; both
// channels of a pair take `share` of the volume the part had alone, so that the pair, spread across the
// middle, is as loud as the part was in it.
void double_in_stereo(std::span<s3m_pattern> song, double share);

// A channel's note dies away from `row` to the pattern's end: its volume, `volume` at `row`, falls
// by a factor e every `rows` rows, in fine volume slides (D) on every row.
void write_decay(s3m_pattern& pattern, int row, int channel, uint8_t volume, double rows);

// A bar of bass from `row`, one character per row: 'R' the root, 'O' the root an octave up,
// 'F' the fifth, '^' a cut, '.' nothing.
void write_bass(s3m_pattern& pattern, int row, const chord& c, std::string_view rhythm, uint8_t volume);

// A bar of arpeggio from `row`: 'x' the root in `octave`, 'X' an octave higher, each row of the
// note running through the chord's triad (J); '^' a cut, '.' the note goes on.
void write_arp(s3m_pattern& pattern, int row, const chord& c, std::string_view rhythm, uint8_t instrument,
               uint8_t volume, int octave);

// Drum lines of one bar on their channels: kick 'x' at `volume`; snare 'x', ghost 'g', '1'..'8' at
// eight times the digit; hats closed 'c', accented 'C', open 'o'; effects crash 'c', loud 'C', riser 'r'.
void write_kick(s3m_pattern& pattern, int row, std::string_view line, uint8_t volume = 56);
void write_snare(s3m_pattern& pattern, int row, std::string_view line);
void write_hats(s3m_pattern& pattern, int row, std::string_view line);
void write_fx(s3m_pattern& pattern, int row, std::string_view line);
