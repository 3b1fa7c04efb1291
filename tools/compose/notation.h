// notation.h: a small text notation for writing patterns by hand: note names, melody lines of
// one token per row, drum lines of one character per row, and the song's chords.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "tools/compose/s3m_module.h"

// "A4", "C#5", "Bb3": the module's note byte (C4 is middle C). Throws std::invalid_argument otherwise.
uint8_t note_named(std::string_view name);

// Moves a note byte by a number of semitones.
uint8_t transpose(uint8_t note, int semitones);

// How a melody line is played.
struct line_style {
  uint8_t instrument;
  uint8_t volume;
  uint8_t vibrato = 0;      // H parameter on the rows of a long note, from its fourth row; 0 for none
  uint8_t slide_speed = 0;  // G parameter for notes written with a leading "~"
  int transpose = 0;        // semitones added to every note
};

// Writes a melody into one channel from `first_row`, one space-separated token per row:
// a note name starts that note; "~" before a name glides to it instead; "." continues;
// "^" cuts the note. Rows past the pattern's end are dropped.
void write_line(s3m_pattern& pattern, int channel, int first_row, std::string_view line,
                const line_style& style);

// A drum line: one character per row; '.' is empty, any other character a hit from `kit`.
struct drum_hit {
  char symbol;
  uint8_t instrument;
  uint8_t volume;
};
void write_drums(s3m_pattern& pattern, int channel, int first_row, std::string_view line,
                 std::initializer_list<drum_hit> kit);

// A chord of the song: its root as a semitone above C, whether it is minor, and its pad voicing.
struct chord {
  std::string_view name;
  int root;
  bool minor;
  std::array<std::string_view, 3> pad;
};

// "Am", "F", "C", "G", "Em", "E", "Dm". Throws std::invalid_argument for any other name.
const chord& chord_named(std::string_view name);

// The J parameter that plays the chord's triad from its root: 0x37 for minor, 0x47 for major.
uint8_t triad_arpeggio(const chord& c);
