// The composer's notation: note names, melody lines with their vibrato, glides and cuts, drum lines.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tools/compose/notation.h"

namespace {

TEST(notation, names_notes_by_octave_and_semitone) {
  // Notes pack the octave in the high nibble and the semitone in the low one: C4 is 0x40, and A4,
  // nine semitones up, is 0x49.
  EXPECT_EQ(note_named("C4"), 0x40);
  EXPECT_EQ(note_named("A4"), 0x49);
  EXPECT_EQ(note_named("C#5"), 0x51);
  EXPECT_EQ(note_named("Bb3"), 0x3A);
  EXPECT_EQ(note_named("Cb4"), 0x3B);  // flat of C is the B below
  EXPECT_EQ(note_named("G#4"), 0x48);
  // These are rejected: an empty name, an unknown letter, a missing octave, octave 8, a sharp with
  // no octave, a two-digit octave and a lowercase letter.
  for (const char* bad : {"", "H4", "A", "A8", "A#", "A44", "a4"})
    EXPECT_THROW(note_named(bad), std::invalid_argument) << bad;
  EXPECT_EQ(transpose(note_named("B3"), 1), note_named("C4"));
  // One semitone above B7 would need octave 8.
  EXPECT_THROW(transpose(note_named("B7"), 1), std::invalid_argument);
}

TEST(notation, writes_melodies_with_vibrato_glides_and_cuts) {
  s3m_pattern p{};
  // Each token takes one row, starting at row 60. The last argument raises notes by 12 semitones,
  // so A4 is stored as A5.
  write_line(p, 2, 60, "A4 . . . . ~C5 ^ . E5", {7, 40, 0x51, 0x28, 12});
  const auto at = [&](int row) { return p[static_cast<size_t>(row)][2]; };
  EXPECT_EQ(at(60), (s3m_event{note_named("A5"), 7, 40}));
  EXPECT_EQ(at(61), s3m_event{});
  EXPECT_EQ(at(62), s3m_event{});
  EXPECT_EQ(at(63), (s3m_event{s3m_empty_note, 0, s3m_empty_volume, 'H', 0x51}));  // fourth row of the note
  EXPECT_EQ(p[0][2], s3m_event{});  // rows past the pattern's end are dropped, not wrapped

  s3m_pattern q{};
  // The '~' token stores a 'G' command with 0x28 and no instrument. The '^' token stores a
  // note-off, and '.' leaves its row empty.
  write_line(q, 0, 0, "A4 ~C5 ^ . E5", {7, 40, 0x51, 0x28});
  EXPECT_EQ(q[1][0], (s3m_event{note_named("C5"), 0, s3m_empty_volume, 'G', 0x28}));
  EXPECT_EQ(q[2][0], (s3m_event{s3m_note_off}));
  EXPECT_EQ(q[3][0], s3m_event{});
  EXPECT_EQ(q[4][0], (s3m_event{note_named("E5"), 7, 40}));
}

TEST(notation, writes_drum_lines_from_their_kit) {
  s3m_pattern p{};
  // Each drum character is looked up in the kit for its instrument and volume. Every hit uses note
  // s3m_note(4, 0).
  write_drums(p, 1, 16, "x.g.", {{'x', 3, 60}, {'g', 3, 14}});
  EXPECT_EQ(p[16][1], (s3m_event{s3m_note(4, 0), 3, 60}));
  EXPECT_EQ(p[17][1], s3m_event{});
  EXPECT_EQ(p[18][1], (s3m_event{s3m_note(4, 0), 3, 14}));
  EXPECT_THROW(write_drums(p, 1, 0, "q", {{'x', 3, 60}}), std::invalid_argument);
}

TEST(notation, knows_the_songs_chords) {
  EXPECT_EQ(chord_named("Am").root, 9);
  // The arpeggio packs the chord's third and fifth as nibbles: 3 and 7 for A minor, 4 and 7 for E
  // major.
  EXPECT_EQ(triad_arpeggio(chord_named("Am")), 0x37);
  EXPECT_EQ(triad_arpeggio(chord_named("E")), 0x47);
  EXPECT_THROW(chord_named("Bdim"), std::invalid_argument);
}

}  // namespace
