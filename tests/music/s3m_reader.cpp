// s3m_reader.cpp: little-endian fields at the offsets of the Scream Tracker 3 layout.
#include "tests/music/s3m_reader.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

struct cursor {
  // The cursor holds a reference, so it must not outlive the byte vector.
  const std::vector<uint8_t>& bytes;

  void need(size_t at, size_t count) const {
    // Every read goes through this check and throws with the offending offset.
    if (at + count > bytes.size()) throw std::runtime_error("read past the end at " + std::to_string(at));
  }
  uint8_t u8(size_t at) const {
    need(at, 1);
    return bytes[at];
  }
  // Values are little-endian: the bytes 0x34 then 0x12 give 0x1234. Each byte is bounds-checked
  // through u8.
  uint16_t u16(size_t at) const { return static_cast<uint16_t>(u8(at) | u8(at + 1) << 8); }
  uint32_t u32(size_t at) const { return u16(at) | static_cast<uint32_t>(u16(at + 2)) << 16; }
  std::string text(size_t at, size_t size) const {
    need(at, size);
    std::string s(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + size));
    // The text stops at the first NUL; a field with no NUL keeps its full size.
    return s.substr(0, s.find('\0'));
  }
};

read_instrument read_instrument_at(const cursor& in, size_t at) {
  // Only type 1 headers that carry "SCRS" at offset 76 are accepted.
  if (in.text(at + 76, 4) != "SCRS" || in.u8(at) != 1) throw std::runtime_error("not a sample instrument");
  read_instrument ins;
  ins.name = in.text(at + 48, 28);
  ins.length = in.u32(at + 16);
  ins.loop_start = in.u32(at + 20);
  ins.loop_end = in.u32(at + 24);
  ins.volume = in.u8(at + 28);
  ins.flags = in.u8(at + 31);
  ins.c4_speed = in.u32(at + 32);
  // The sample data pointer is a 24-bit paragraph number, high byte at 13 and low word at 14. For
  // example, 0x01 and 0x0002 give 0x10002 * 16 = 0x100020.
  const size_t data = (static_cast<size_t>(in.u8(at + 13)) << 16 | in.u16(at + 14)) * 16;
  // Flag bit value 4 marks 16-bit samples. The length counts samples, so the data spans length *
  // width bytes.
  const size_t width = (ins.flags & 4) != 0 ? 2 : 1;
  in.need(data, ins.length * width);
  for (size_t i = 0; i < ins.length; ++i)
    ins.data.push_back(width == 2 ? in.u16(data + 2 * i) : in.u8(data + i));
  return ins;
}

std::vector<read_event> read_pattern_at(const cursor& in, size_t at, int& rows) {
  // The stored length counts its own two bytes, so the packed data ends at `at` plus that length.
  const size_t end = at + in.u16(at);
  std::vector<read_event> events;
  rows = 0;
  size_t i = at + 2;
  while (i < end) {
    const uint8_t what = in.u8(i++);
    // A zero byte closes a row, so `rows` counts the rows that were ended.
    if (what == 0) {
      ++rows;
      continue;
    }
    // The low five bits give the channel. Bit 32 adds note and instrument, bit 64 adds volume, and
    // bit 128 adds command and info.
    read_event e{rows, what & 31};
    if ((what & 32) != 0) {
      e.note = in.u8(i++);
      e.instrument = in.u8(i++);
    }
    if ((what & 64) != 0) e.volume = in.u8(i++);
    if ((what & 128) != 0) {
      e.command = in.u8(i++);
      e.info = in.u8(i++);
    }
    events.push_back(e);
  }
  // An event whose fields run past the stored length leaves `i` beyond `end`.
  if (i != end) throw std::runtime_error("pattern data overruns its length");
  return events;
}

// Parapointers count 16-byte paragraphs.
size_t paragraph(const cursor& in, size_t pointer_at) { return static_cast<size_t>(in.u16(pointer_at)) * 16; }

}  // namespace

read_module read_s3m(const std::vector<uint8_t>& bytes) {
  const cursor in{bytes};
  // The checks are "SCRM" at 0x2C, the 0x1A marker at 0x1C and file type 16.
  if (in.text(0x2C, 4) != "SCRM" || in.u8(0x1C) != 0x1A || in.u8(0x1D) != 16)
    throw std::runtime_error("not an S3M module");
  read_module m;
  m.title = in.text(0, 28);
  const uint16_t order_count = in.u16(0x20), instrument_count = in.u16(0x22), pattern_count = in.u16(0x24);
  m.tracker_version = in.u16(0x28);
  m.format_version = in.u16(0x2A);
  m.global_volume = in.u8(0x30);
  m.speed = in.u8(0x31);
  m.tempo = in.u8(0x32);
  m.master_volume = in.u8(0x33);
  for (size_t c = 0; c < 32; ++c) m.channel_settings.push_back(in.u8(0x40 + c));
  for (size_t i = 0; i < order_count; ++i) m.orders.push_back(in.u8(0x60 + i));
  // After the 0x60-byte header come the orders, then one 2-byte pointer per instrument, then one
  // per pattern.
  const size_t instrument_pointers = 0x60 + order_count,
               pattern_pointers = instrument_pointers + 2 * instrument_count;
  // The value 252 at 0x35 means a 32-byte pan table follows the pattern pointers.
  if (in.u8(0x35) == 252)
    for (size_t c = 0; c < 32; ++c) m.pans.push_back(in.u8(pattern_pointers + 2 * pattern_count + c));
  for (size_t i = 0; i < instrument_count; ++i)
    m.instruments.push_back(read_instrument_at(in, paragraph(in, instrument_pointers + 2 * i)));
  for (size_t p = 0; p < pattern_count; ++p) {
    int rows = 0;
    m.patterns.push_back(read_pattern_at(in, paragraph(in, pattern_pointers + 2 * p), rows));
    m.pattern_rows.push_back(rows);
  }
  return m;
}

std::vector<uint8_t> read_file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
