// s3m_writer.h: writes small S3M modules for the music tests: one looping square-wave
// instrument, a few patterns of notes and effect commands, any order list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One cell of a pattern; note 255 leaves the note column empty, command 0 the effect column.
struct s3m_cell {
  int row;
  int channel;
  uint8_t note;         // octave in the high nibble, semitone in the low one
  uint8_t command = 0;  // 1 = A (speed), 2 = B (position jump), 3 = C (pattern break), 20 = T (tempo)
  uint8_t info = 0;
};

struct s3m_song {
  uint8_t speed = 6;            // ticks per row
  uint8_t tempo = 125;          // beats per minute: a tick lasts 2.5 / tempo seconds
  std::vector<uint8_t> orders;  // pattern numbers; 254 is a marker entry, 255 the song end
  std::vector<std::vector<s3m_cell>> patterns;
  bool sample_last = false;  // the sample's data after the patterns, at the file's end
};

std::vector<uint8_t> s3m_bytes(const s3m_song& song);
void write_s3m(const std::string& path, const s3m_song& song);

// A song of `patterns` patterns played in order, a note on channel 0 at every 16th row.
s3m_song plain_song(int patterns);
