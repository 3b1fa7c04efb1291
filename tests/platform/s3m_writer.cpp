// s3m_writer.cpp: the S3M layout (header, order list, parapointers, one instrument,
// packed patterns), all blocks aligned to 16 bytes as the format's parapointers require.
#include "tests/platform/s3m_writer.h"

#include <cstring>
#include <fstream>
#include <stdexcept>

namespace {

// The order list follows the 0x60-byte header directly; each instrument block is 0x50 bytes.
constexpr size_t header_size = 0x60;
constexpr size_t instrument_size = 0x50;
constexpr int sample_length = 64;  // one period of the square wave, looped

// Little-endian, low byte first; only the low 16 bits of the value are stored.
void put16(std::vector<uint8_t>& out, size_t at, unsigned value) {
  out[at] = static_cast<uint8_t>(value & 0xFF);
  out[at + 1] = static_cast<uint8_t>(value >> 8);
}

void put32(std::vector<uint8_t>& out, size_t at, unsigned value) {
  put16(out, at, value & 0xFFFF);
  put16(out, at + 2, value >> 16);
}

// Pads to the next 16-byte boundary and returns that offset as a parapointer.
unsigned align16(std::vector<uint8_t>& out) {
  // A size of 0x75 is padded to 0x80 and gives parapointer 8; an already aligned size is left
  // unchanged.
  out.resize((out.size() + 15) / 16 * 16, 0);
  return static_cast<unsigned>(out.size() / 16);
}

// Each of the 64 rows gets the cells on that row followed by a zero byte ending the row, and cells
// with a row outside 0 to 63 are dropped. A cell's flag byte carries the channel in its low five
// bits, 0x20 when a note and instrument 1 follow, and 0x80 when a command and its info follow; the
// volume flag 0x40 is never set.
std::vector<uint8_t> packed_pattern(const std::vector<s3m_cell>& cells) {
  std::vector<uint8_t> data(2, 0);
  for (int row = 0; row < 64; ++row) {
    for (const s3m_cell& cell : cells) {
      if (cell.row != row) continue;
      uint8_t what = static_cast<uint8_t>(cell.channel & 31);
      if (cell.note != 255) what |= 0x20;
      if (cell.command != 0) what |= 0x80;
      data.push_back(what);
      if (cell.note != 255) {
        data.push_back(cell.note);
        data.push_back(1);
      }
      if (cell.command != 0) {
        data.push_back(cell.command);
        data.push_back(cell.info);
      }
    }
    data.push_back(0);
  }
  // The stored length counts its own two bytes: a pattern with no cells is 2 + 64 = 66 bytes.
  put16(data, 0, static_cast<unsigned>(data.size()));
  return data;
}

}  // namespace

std::vector<uint8_t> s3m_bytes(const s3m_song& song) {
  std::vector<uint8_t> out(header_size, 0);
  std::memcpy(out.data(), "test song", 9);
  out[0x1C] = 0x1A;
  out[0x1D] = 16;
  std::vector<uint8_t> orders = song.orders;
  // An odd-length order list gets a 255 end entry, so the stored count is always even.
  if (orders.size() % 2 != 0) orders.push_back(255);
  put16(out, 0x20, static_cast<unsigned>(orders.size()));
  // There is always exactly one instrument, so the pointer table holds one instrument parapointer
  // followed by one per pattern.
  put16(out, 0x22, 1);
  put16(out, 0x24, static_cast<unsigned>(song.patterns.size()));
  put16(out, 0x28, 0x1320);
  put16(out, 0x2A, 2);  // samples are unsigned
  std::memcpy(out.data() + 0x2C, "SCRM", 4);
  out[0x30] = 64;
  out[0x31] = song.speed;
  out[0x32] = song.tempo;
  out[0x33] = 0xB0;  // stereo
  // Channels 0 to 3 get settings 0 to 3, and every other channel gets 255.
  for (int channel = 0; channel < 32; ++channel)
    out[0x40 + channel] = static_cast<uint8_t>(channel < 4 ? channel : 255);
  out.insert(out.end(), orders.begin(), orders.end());
  const size_t pointers = out.size();
  // The table is zero-filled here and filled in once each block's aligned place is known.
  out.resize(pointers + 2 + 2 * song.patterns.size(), 0);

  const unsigned instrument_at = align16(out);
  put16(out, pointers, instrument_at);
  out.resize(out.size() + instrument_size, 0);
  const size_t ins = instrument_at * 16;
  out[ins] = 1;
  put32(out, ins + 0x10, sample_length);
  put32(out, ins + 0x18, sample_length);
  out[ins + 0x1C] = 48;
  out[ins + 0x1F] = 1;  // looped
  put32(out, ins + 0x20, 8363);
  std::memcpy(out.data() + ins + 0x4C, "SCRS", 4);

  // The sample's parapointer is 24 bits: its high byte goes at 0x0D and its low 16 bits at 0x0E.
  // The data is 32 bytes of 0xC0 then 32 of 0x40, unsigned.
  const auto add_sample = [&] {
    const unsigned sample_at = align16(out);
    out[ins + 0x0D] = static_cast<uint8_t>(sample_at >> 16);
    put16(out, ins + 0x0E, sample_at & 0xFFFF);
    for (int i = 0; i < sample_length; ++i) out.push_back(i < sample_length / 2 ? 0xC0 : 0x40);
  };
  // sample_last decides whether the sample data sits before the patterns or after them at the
  // file's end; each pattern is aligned and its parapointer written before its bytes are appended.
  if (!song.sample_last) add_sample();
  for (size_t p = 0; p < song.patterns.size(); ++p) {
    put16(out, pointers + 2 + 2 * p, align16(out));
    const std::vector<uint8_t> pattern = packed_pattern(song.patterns[p]);
    out.insert(out.end(), pattern.begin(), pattern.end());
  }
  if (song.sample_last) add_sample();
  return out;
}

void write_s3m(const std::string& path, const s3m_song& song) {
  const std::vector<uint8_t> bytes = s3m_bytes(song);
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failure to open the file or to write it is reported as one exception naming the path.
  if (!file) throw std::runtime_error("cannot write " + path);
}

s3m_song plain_song(int patterns) {
  s3m_song song;
  for (int p = 0; p < patterns; ++p) {
    song.orders.push_back(static_cast<uint8_t>(p));
    std::vector<s3m_cell> cells;
    // Note 0x40 + p is octave 4, semitone p, so pattern 1 plays note 0x41 at rows 0, 16, 32 and
    // 48.
    for (int row = 0; row < 64; row += 16) cells.push_back({row, 0, static_cast<uint8_t>(0x40 + p), 0, 0});
    song.patterns.push_back(cells);
  }
  return song;
}
