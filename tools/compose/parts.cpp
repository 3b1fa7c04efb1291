// parts.cpp: pads, bass, arpeggio and drum lines on the song's channels.
#include "tools/compose/parts.h"

#include <algorithm>
#include <cmath>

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
  // An empty name leaves the note as it was, but instrument and volume are always overwritten, so
  // passing 0 and s3m_empty_volume clears them.
  if (!note.empty()) e.note = note_named(note);
  e.instrument = instrument;
  e.volume = volume;
}

void write_effect(s3m_pattern& pattern, int row, int channel, char command, uint8_t info) {
  s3m_event& e = at(pattern, row, channel);
  // Replaces any command already on the event, since each event holds only one effect.
  e.command = command;
  e.info = info;
}

void write_pads(s3m_pattern& pattern, int row, const chord& c, uint8_t volume, int octaves,
                const chord* from) {
  for (int v = 0; v < 3; ++v) {
    // Voices are compared by name. From Am (A3 C4 E4) to F (A3 C4 F4), only the high voice is
    // written and the other two ring on.
    if (from != nullptr && from->pad[static_cast<size_t>(v)] == c.pad[static_cast<size_t>(v)]) continue;
    s3m_event& e = at(pattern, row, ch_pad_low + v);
    e.note = transpose(note_named(c.pad[static_cast<size_t>(v)]), 12 * octaves);
    e.instrument = ins_pad;
    e.volume = volume;
  }
}

void tie_pads(std::span<s3m_pattern> song) {
  constexpr uint8_t glide_at_once = 0x40;  // a semitone in well under a tick
  // Each pad channel is walked through every pattern in song order, so `held` carries a voice's
  // pitch across pattern boundaries.
  for (int channel = ch_pad_low; channel <= ch_pad_high; ++channel) {
    uint8_t held = s3m_empty_note;
    for (s3m_pattern& pattern : song)
      for (int row = 0; row < s3m_rows; ++row) {
        s3m_event& e = at(pattern, row, channel);
        if (e.note == s3m_note_off) held = s3m_empty_note;
        // Note-offs and empty notes are skipped. A note-off has already cleared `held`, so the
        // first note after a cut is struck normally.
        if (e.note >= s3m_note_off) continue;
        if (held != s3m_empty_note && e.command == 0) {
          if (e.note == held) {
            e.note = s3m_empty_note;
          } else {
            held = e.note;
            e.command = 'G';
            e.info = glide_at_once;
          }
          // Without an instrument the channel keeps its own, so a repeated pitch becomes just a
          // volume change and a new pitch a glide from the held one.
          e.instrument = 0;
        }
        held = e.note == s3m_empty_note ? held : e.note;
      }
  }
}

void double_in_stereo(std::span<s3m_pattern> song, double share) {
  for (s3m_pattern& pattern : song)
    for (int row = 0; row < s3m_rows; ++row)
      for (const stereo_twin& pair : stereo_twins) {
        s3m_event& e = at(pattern, row, pair.channel);
        // An instrument with no volume is given 64 first, so the scaling below has a value to act
        // on.
        if (e.instrument != 0 && e.volume == s3m_empty_volume) e.volume = 64;  // the instrument's own
        // Scales the source channel in place, so this runs once, after every part is written. With
        // a share of about 0.66, volume 40 becomes lround(26.48) = 26.
        if (e.volume != s3m_empty_volume) e.volume = static_cast<uint8_t>(std::lround(e.volume * share));
        s3m_event& twin = at(pattern, row, pair.twin);
        // The twin gets a full copy, note and effect included, replacing its channel's event. Only
        // the part's own instrument is swapped, so 0 stays 0.
        twin = e;
        if (twin.instrument == pair.instrument) twin.instrument = pair.twin_instrument;
      }
}

void write_decay(s3m_pattern& pattern, int row, int channel, uint8_t volume, double rows) {
  int level = volume;
  for (int r = row + 1; r < s3m_rows; ++r) {
    // DFF would read as a slide up, so no step is larger than 14.
    const int next =
        std::max(level - 14, static_cast<int>(std::lround(volume * std::exp(-(r - row) / rows))));
    // 0xF0 | n is a fine slide down by n. Here n is 1..14, because next < level and the max bounds
    // the step. For volume 30 over 8 rows, the first row targets lround(30 * e^-0.125) = 26 and
    // writes DF4. Rows where rounding leaves the level unchanged get no effect.
    if (next < level) write_effect(pattern, r, channel, 'D', static_cast<uint8_t>(0xF0 | (level - next)));
    level = next;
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
    // 'O' adds 12 and 'F' adds 7, while any other letter, 'R' included, plays the root. For F,
    // with root 5 in octave 2, 'O' gives F3 and 'F' gives C3.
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
    // `sounding` survives '.' rows, so J goes on every row from a struck note until a cut. Rows
    // before the first note stay empty, and any unknown character acts like '.'.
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
  // Symbols are read per kit, so 'c' and 'C' mean hats here but crashes in write_fx.
  write_drums(pattern, ch_hats, row, line,
              {{'c', ins_closed_hat, 52}, {'C', ins_closed_hat, 64}, {'o', ins_open_hat, 48}});
}

void write_fx(s3m_pattern& pattern, int row, std::string_view line) {
  write_drums(pattern, ch_fx, row, line, {{'c', ins_crash, 30}, {'C', ins_crash, 38}, {'r', ins_riser, 36}});
}
