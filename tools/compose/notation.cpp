// notation.cpp: parsing of note names, melody and drum lines, and the chord table.
#include "tools/compose/notation.h"

#include <stdexcept>
#include <string>

namespace {

// The chords the song uses, voiced close around middle C so that neighbours share notes.
const chord chords[] = {
    {"Am", 9, true, {"A3", "C4", "E4"}}, {"F", 5, false, {"A3", "C4", "F4"}},
    {"C", 0, false, {"G3", "C4", "E4"}}, {"G", 7, false, {"G3", "B3", "D4"}},
    {"Em", 4, true, {"G3", "B3", "E4"}}, {"E", 4, false, {"G#3", "B3", "E4"}},
    {"Dm", 2, true, {"A3", "D4", "F4"}},
};

// Splits on spaces, skipping empty tokens.
template <typename F>
void for_each_token(std::string_view line, F&& f) {
  size_t i = 0;
  int index = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    size_t end = i;
    while (end < line.size() && line[end] != ' ') ++end;
    // `index` counts only non-empty tokens, so a run of spaces, such as the double space between
    // bars, does not push later tokens onto other rows.
    if (end > i) f(index++, line.substr(i, end - i));
    i = end;
  }
}

}  // namespace

uint8_t note_named(std::string_view name) {
  // Indexed by letter minus 'A'. An accidental moves it by one, and transpose carries a step past
  // C into the octave below: "Cb4" is 4 * 12 + 0 - 1 = 47, which is B3.
  static constexpr int semitone_of[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
    throw std::invalid_argument("bad note " + std::string(name));
  int semitone = semitone_of[name[0] - 'A'];
  size_t i = 1;
  if (name[i] == '#' || name[i] == 'b') semitone += name[i++] == '#' ? 1 : -1;
  // After the letter and an optional accidental, exactly one octave digit 0..7 must remain, so
  // "C#" and "C10" throw.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '7')
    throw std::invalid_argument("bad note " + std::string(name));
  const int octave = name[i] - '0';
  return transpose(s3m_note(octave, 0), semitone);
}

uint8_t transpose(uint8_t note, int semitones) {
  // Unpacks the nibbles into a semitone count of 0..95. For example, 0x51 (C#5) moved up 2 gives
  // 61 + 2 = 63, which is s3m_note(5, 3), D#5.
  const int n = (note >> 4) * 12 + (note & 15) + semitones;
  if (n < 0 || n >= 8 * 12) throw std::invalid_argument("note out of range");
  return s3m_note(n / 12, n % 12);
}

void write_line(s3m_pattern& pattern, int channel, int first_row, std::string_view line,
                const line_style& style) {
  int held = -1;  // rows the current note has sounded, -1 when none
  for_each_token(line, [&](int index, std::string_view token) {
    const int row = first_row + index;
    if (row >= s3m_rows) return;
    s3m_event& e = pattern[static_cast<size_t>(row)][static_cast<size_t>(channel)];
    if (token == ".") {
      // With vibrato set, H starts on the third '.' after a note, which is its fourth row, and
      // stays on every later dot. A new note or glide resets the count to 0. A cut sets it to -1,
      // so dots after a cut write nothing.
      if (held >= 0 && ++held >= 3 && style.vibrato != 0) {
        e.command = 'H';
        e.info = style.vibrato;
      }
    } else if (token == "^") {
      e.note = s3m_note_off;
      held = -1;
    } else if (token[0] == '~') {
      e.note = transpose(note_named(token.substr(1)), style.transpose);
      // A glide sets only the note and G, with no instrument or volume, so the channel keeps its
      // sample and slides to the pitch.
      e.command = 'G';
      e.info = style.slide_speed;
      held = 0;
    } else {
      e.note = transpose(note_named(token), style.transpose);
      e.instrument = style.instrument;
      e.volume = style.volume;
      held = 0;
    }
  });
}

void write_drums(s3m_pattern& pattern, int channel, int first_row, std::string_view line,
                 std::initializer_list<drum_hit> kit) {
  // Unlike write_line, every character is one row, spaces included, and a space is looked up in
  // the kit like any other symbol.
  for (size_t i = 0; i < line.size() && first_row + static_cast<int>(i) < s3m_rows; ++i) {
    if (line[i] == '.') continue;
    const drum_hit* hit = nullptr;
    for (const drum_hit& h : kit)
      if (h.symbol == line[i]) hit = &h;
    if (hit == nullptr) throw std::invalid_argument(std::string("no drum for ") + line[i]);
    s3m_event& e = pattern[static_cast<size_t>(first_row) + i][static_cast<size_t>(channel)];
    e.note = s3m_note(4, 0);
    e.instrument = hit->instrument;
    e.volume = hit->volume;
  }
}

const chord& chord_named(std::string_view name) {
  for (const chord& c : chords)
    if (c.name == name) return c;
  throw std::invalid_argument("unknown chord " + std::string(name));
}

// J's nibbles are semitones above the root: 3 and 7 give the minor third and fifth, 4 and 7 the
// major ones.
uint8_t triad_arpeggio(const chord& c) { return c.minor ? 0x37 : 0x47; }
