// parts.cpp: pads, bass, arpeggio and drum lines on the song's channels.
#include "tools/compose/parts.h"

#include "tools/compose/instruments.h"

namespace {

s3m_event& at(s3m_pattern& pattern, int row, int channel) {
  return pattern[static_cast<size_t>(row)][static_cast<size_t>(channel)];
}

// The root of a chord in the bass register: E2 up to D#3.
uint8_t bass_root(const chord& c) { return s3m_note(c.root >= 4 ? 2 : 3, c.root); }

}  // namespace

void write_note(s3m_pattern& pattern, int row, int channel, std::string_view note, uint8_t instrument,
                uint8_t volume) {
  s3m_event& e = at(pattern, row, channel);
  if (!note.empty()) e.note = note_named(note);
  e.instrument = instrument;
  e.volume = volume;
}

void write_effect(s3m_pattern& pattern, int row, int channel, char command, uint8_t info) {
  s3m_event& e = at(pattern, row, channel);
  e.command = command;
  e.info = info;
}

void write_pads(s3m_pattern& pattern, int row, const chord& c, uint8_t volume, int octaves,
                const chord* from) {
  for (int v = 0; v < 3; ++v) {
    if (from != nullptr && from->pad[static_cast<size_t>(v)] == c.pad[static_cast<size_t>(v)]) continue;
    s3m_event& e = at(pattern, row, ch_pad_low + v);
    e.note = transpose(note_named(c.pad[static_cast<size_t>(v)]), 12 * octaves);
    e.instrument = ins_pad;
    e.volume = volume;
  }
}

void write_bass(s3m_pattern& pattern, int row, const chord& c, std::string_view rhythm, uint8_t volume) {
  for (size_t i = 0; i < rhythm.size() && row + static_cast<int>(i) < s3m_rows; ++i) {
    s3m_event& e = at(pattern, row + static_cast<int>(i), ch_bass);
    const char symbol = rhythm[i];
    if (symbol == '.') continue;
    if (symbol == '^') {
      e.note = s3m_note_off;
      continue;
    }
    e.note = transpose(bass_root(c), symbol == 'O' ? 12 : symbol == 'F' ? 7 : 0);
    e.instrument = ins_bass;
    e.volume = volume;
  }
}

void write_arp(s3m_pattern& pattern, int row, const chord& c, std::string_view rhythm, uint8_t instrument,
               uint8_t volume, int octave) {
  bool sounding = false;
  for (size_t i = 0; i < rhythm.size() && row + static_cast<int>(i) < s3m_rows; ++i) {
    s3m_event& e = at(pattern, row + static_cast<int>(i), ch_arp);
    const char symbol = rhythm[i];
    if (symbol == '^') {
      e.note = s3m_note_off;
      sounding = false;
      continue;
    }
    if (symbol == 'x' || symbol == 'X') {
      e.note = s3m_note(octave + (symbol == 'X' ? 1 : 0), c.root);
      e.instrument = instrument;
      e.volume = volume;
      sounding = true;
    }
    if (sounding) {
      e.command = 'J';
      e.info = triad_arpeggio(c);
    }
  }
}

void write_kick(s3m_pattern& pattern, int row, std::string_view line, uint8_t volume) {
  write_drums(pattern, ch_kick, row, line, {{'x', ins_kick, volume}});
}

void write_snare(s3m_pattern& pattern, int row, std::string_view line) {
  write_drums(pattern, ch_snare, row, line,
              {{'x', ins_snare, 60},
               {'g', ins_snare, 14},
               {'1', ins_snare, 8},
               {'2', ins_snare, 16},
               {'3', ins_snare, 24},
               {'4', ins_snare, 32},
               {'5', ins_snare, 40},
               {'6', ins_snare, 48},
               {'7', ins_snare, 56},
               {'8', ins_snare, 64}});
}

void write_hats(s3m_pattern& pattern, int row, std::string_view line) {
  write_drums(pattern, ch_hats, row, line,
              {{'c', ins_closed_hat, 52}, {'C', ins_closed_hat, 64}, {'o', ins_open_hat, 48}});
}

void write_fx(s3m_pattern& pattern, int row, std::string_view line) {
  write_drums(pattern, ch_fx, row, line, {{'c', ins_crash, 30}, {'C', ins_crash, 38}, {'r', ins_riser, 36}});
}
