// s3m_module.h: an S3M module as the composer builds it and the writer stores it: instruments of
// 16-bit PCM, 64-row patterns of events, the order list and the song's initial settings.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int s3m_rows = 64;               // rows in every pattern of the format
constexpr int s3m_max_channels = 16;       // PCM channels the format names: L1..L8 and R1..R8
constexpr uint8_t s3m_empty_note = 255;    // note field of an event without a note
constexpr uint8_t s3m_note_off = 254;      // note field that cuts the channel's note
constexpr uint8_t s3m_empty_volume = 255;  // volume field of an event without a volume

// A note byte: octave in the high nibble, semitone above C in the low one. C-4 plays a sample at its C4
// speed.
constexpr uint8_t s3m_note(int octave, int semitone) { return static_cast<uint8_t>(octave * 16 + semitone); }

// One channel's entry in one row; an empty field is not stored.
struct s3m_event {
  uint8_t note = s3m_empty_note;
  uint8_t instrument = 0;             // 1-based; 0 keeps the channel's instrument
  uint8_t volume = s3m_empty_volume;  // 0..64
  char command = 0;                   // effect letter 'A'..'Z', 0 for none
  uint8_t info = 0;                   // the effect's parameter byte

  bool operator==(const s3m_event&) const = default;
};

using s3m_row = std::array<s3m_event, s3m_max_channels>;
using s3m_pattern = std::array<s3m_row, s3m_rows>;

// A sampled instrument: mono 16-bit PCM with an optional forward loop [loop_start, loop_end).
struct s3m_instrument {
  std::string name;  // up to 27 characters
  std::vector<int16_t> pcm;
  bool looped = false;
  uint32_t loop_start = 0;
  uint32_t loop_end = 0;
  uint32_t c4_speed = 8363;  // sample rate at which note C-4 plays the sample, up to 65535
  uint8_t volume = 64;       // default volume, 0..64
};

struct s3m_module {
  std::string title;    // up to 27 characters
  uint8_t speed = 6;    // ticks per row
  uint8_t tempo = 125;  // a tick lasts 2.5 / tempo seconds
  uint8_t global_volume = 64;
  uint8_t master_volume = 48;         // mixing level of a stereo song, 16..127
  std::vector<uint8_t> channel_pans;  // one per channel used, 0 (left) to 15 (right)
  std::vector<s3m_instrument> instruments;
  std::vector<s3m_pattern> patterns;
  std::vector<uint8_t> orders;  // pattern numbers in playing order; the song ends after the last
};
