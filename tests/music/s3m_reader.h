// s3m_reader.h: a reader of S3M files written for the tests, independent of the writer and of the
// players: it follows the parapointers, checks signatures and pattern lengths as it goes, and
// unpacks patterns, sample headers and sample data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One stored field set of a pattern; absent fields stay at 255 (note, volume) or 0 (others).
struct read_event {
  int row;
  int channel;
  uint8_t note = 255;
  uint8_t instrument = 0;
  uint8_t volume = 255;
  uint8_t command = 0;  // 1 = A ... 26 = Z
  uint8_t info = 0;

  bool operator==(const read_event&) const = default;
};

struct read_instrument {
  std::string name;
  uint32_t length, loop_start, loop_end;
  uint8_t volume, flags;
  uint32_t c4_speed;
  std::vector<uint16_t> data;  // the stored (unsigned) 16-bit samples
};

struct read_module {
  std::string title;
  uint8_t speed, tempo, global_volume, master_volume;
  uint16_t tracker_version, format_version;
  std::vector<uint8_t> orders;            // all stored entries, end marker and padding included
  std::vector<uint8_t> channel_settings;  // 32 entries
  std::vector<uint8_t> pans;              // 32 entries of the default panning table
  std::vector<read_instrument> instruments;
  std::vector<std::vector<read_event>> patterns;
  std::vector<int> pattern_rows;  // rows ended in each pattern
};

// Throws std::runtime_error naming the first fault in the layout.
read_module read_s3m(const std::vector<uint8_t>& bytes);

std::vector<uint8_t> read_file_bytes(const std::string& path);
