// s3m_writer.cpp: the Scream Tracker 3 file layout. All numbers are little-endian; a parapointer
// is a file offset divided by 16, so every block it points at starts on a 16-byte boundary.
#include "tools/compose/s3m_writer.h"

#include <cstddef>
#include <stdexcept>
#include <string>

namespace {

constexpr uint8_t order_end = 255;            // the order list's end-of-song marker
constexpr uint8_t default_pan_table = 252;    // header value: a per-channel panning table follows
constexpr uint16_t tracker_version = 0x1320;  // the version whose playing rules the song is written for
constexpr uint16_t unsigned_samples = 2;      // file format information: samples stored unsigned
constexpr size_t max_sample_length = 64000;   // longest sample the format's tracker accepts
constexpr int max_instruments = 99;           // instrument slots of the format's tracker
constexpr int max_patterns = 100;             // pattern slots of the format's tracker

// Little-endian output with the alignment that parapointers need.
struct byte_sink {
  std::vector<uint8_t> bytes;

  void put8(uint32_t v) { bytes.push_back(static_cast<uint8_t>(v)); }
  void put16(uint32_t v) {
    put8(v & 0xFF);
    put8(v >> 8);
  }
  void put32(uint32_t v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  }
  void put_text(const std::string& text, size_t field) {
    for (size_t i = 0; i < field; ++i) put8(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
  }
  void align16() {
    while (bytes.size() % 16 != 0) put8(0);
  }
  void set16(size_t at, uint32_t v) {
    bytes[at] = static_cast<uint8_t>(v & 0xFF);
    bytes[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
  }
  size_t paragraph() const { return bytes.size() / 16; }
};

void require(bool condition, const std::string& what) {
  if (!condition) throw std::invalid_argument("s3m: " + what);
}

bool valid_note(uint8_t note) {
  return note == s3m_empty_note || note == s3m_note_off || ((note >> 4) <= 7 && (note & 15) <= 11);
}

void check_module(const s3m_module& m) {
  const size_t channels = m.channel_pans.size();
  require(m.title.size() <= 27, "title longer than 27 characters");
  require(channels >= 1 && channels <= s3m_max_channels, "1 to 16 channels");
  for (uint8_t pan : m.channel_pans) require(pan <= 15, "channel pan above 15");
  require(m.speed >= 1 && m.tempo >= 33 && m.global_volume <= 64,
          "speed, tempo or global volume out of range");
  require(m.master_volume >= 16 && m.master_volume <= 127, "master volume outside 16..127");
  require(!m.instruments.empty() && m.instruments.size() <= max_instruments, "1 to 99 instruments");
  require(!m.patterns.empty() && m.patterns.size() <= max_patterns, "1 to 100 patterns");
  require(!m.orders.empty() && m.orders.size() < 255, "1 to 254 orders");
  for (uint8_t order : m.orders) require(order < m.patterns.size(), "order names a missing pattern");
  for (const s3m_instrument& ins : m.instruments) {
    require(ins.name.size() <= 27, "instrument name longer than 27 characters");
    require(!ins.pcm.empty() && ins.pcm.size() <= max_sample_length, "sample length outside 1..64000");
    require(ins.c4_speed >= 1 && ins.c4_speed <= 0xFFFF && ins.volume <= 64,
            "C4 speed or volume out of range");
    require(!ins.looped || (ins.loop_start < ins.loop_end && ins.loop_end <= ins.pcm.size()),
            "loop outside sample");
  }
  for (const s3m_pattern& pattern : m.patterns) {
    for (const s3m_row& row : pattern) {
      for (size_t c = 0; c < s3m_max_channels; ++c) {
        const s3m_event& e = row[c];
        const bool empty =
            e.note == s3m_empty_note && e.instrument == 0 && e.volume == s3m_empty_volume && e.command == 0;
        require(c < channels || empty, "event on a channel that is not used");
        require(valid_note(e.note) && e.instrument <= m.instruments.size(), "bad note or instrument");
        require(e.volume <= 64 || e.volume == s3m_empty_volume, "volume above 64");
        require(e.command == 0 || (e.command >= 'A' && e.command <= 'Z'), "effect is not a letter");
      }
    }
  }
}

void put_header(byte_sink& out, const s3m_module& m, size_t order_count) {
  out.put_text(m.title, 28);
  out.put8(0x1A);
  out.put8(16);  // module
  out.put16(0);
  out.put16(static_cast<uint32_t>(order_count));
  out.put16(static_cast<uint32_t>(m.instruments.size()));
  out.put16(static_cast<uint32_t>(m.patterns.size()));
  out.put16(0);  // no flags
  out.put16(tracker_version);
  out.put16(unsigned_samples);
  out.put_text("SCRM", 4);
  out.put8(m.global_volume);
  out.put8(m.speed);
  out.put8(m.tempo);
  out.put8(0x80u | m.master_volume);  // stereo
  out.put8(0);                        // no click removal channels
  out.put8(default_pan_table);
  out.put_text("", 8);
  out.put16(0);  // no special data
  // Channels alternate left and right hardware channels; the panning table places them exactly.
  for (uint32_t c = 0; c < 32; ++c)
    out.put8(c < m.channel_pans.size() ? (c % 2 == 0 ? c / 2 : 8 + c / 2) : 255u);
}

// Packs one pattern: per row, a byte per non-empty channel naming which fields follow, then 0.
std::vector<uint8_t> packed_pattern(const s3m_pattern& pattern, size_t channels) {
  byte_sink data;
  for (const s3m_row& row : pattern) {
    for (size_t c = 0; c < channels; ++c) {
      const s3m_event& e = row[c];
      const bool has_note = e.note != s3m_empty_note || e.instrument != 0;
      const bool has_volume = e.volume != s3m_empty_volume;
      const bool has_command = e.command != 0;
      if (!has_note && !has_volume && !has_command) continue;
      data.put8(static_cast<uint32_t>(c) | (has_note ? 32u : 0u) | (has_volume ? 64u : 0u) |
                (has_command ? 128u : 0u));
      if (has_note) {
        data.put8(e.note);
        data.put8(e.instrument);
      }
      if (has_volume) data.put8(e.volume);
      if (has_command) {
        data.put8(static_cast<uint32_t>(e.command - 'A' + 1));
        data.put8(e.info);
      }
    }
    data.put8(0);
  }
  return data.bytes;
}

}  // namespace

std::vector<uint8_t> s3m_file_bytes(const s3m_module& m) {
  check_module(m);
  const size_t order_count = (m.orders.size() + 2) / 2 * 2;  // room for the end marker, even
  byte_sink out;
  put_header(out, m, order_count);
  for (size_t i = 0; i < order_count; ++i) out.put8(i < m.orders.size() ? m.orders[i] : order_end);
  const size_t instrument_pointers = out.bytes.size();
  for (size_t i = 0; i < m.instruments.size(); ++i) out.put16(0);
  const size_t pattern_pointers = out.bytes.size();
  for (size_t i = 0; i < m.patterns.size(); ++i) out.put16(0);
  for (size_t c = 0; c < 32; ++c) out.put8(c < m.channel_pans.size() ? 0x20u | m.channel_pans[c] : 0u);
  out.align16();

  // Instrument headers first, their sample pointers filled in once the samples are placed.
  std::vector<size_t> instrument_at;
  for (size_t i = 0; i < m.instruments.size(); ++i) {
    const s3m_instrument& ins = m.instruments[i];
    out.set16(instrument_pointers + 2 * i, static_cast<uint32_t>(out.paragraph()));
    instrument_at.push_back(out.bytes.size());
    out.put8(1);  // sampled instrument
    out.put_text("", 12);
    out.put8(0);  // sample pointer: high byte, then low word
    out.put16(0);
    out.put32(static_cast<uint32_t>(ins.pcm.size()));
    out.put32(ins.looped ? ins.loop_start : 0);
    out.put32(ins.looped ? ins.loop_end : 0);
    out.put8(ins.volume);
    out.put8(0);
    out.put8(0);                            // not packed
    out.put8((ins.looped ? 1u : 0u) | 4u);  // 16-bit
    out.put32(ins.c4_speed);
    out.put_text("", 12);
    out.put_text(ins.name, 28);
    out.put_text("SCRS", 4);
  }

  for (size_t p = 0; p < m.patterns.size(); ++p) {
    out.align16();
    require(out.paragraph() <= 0xFFFF, "patterns beyond the reach of parapointers");
    out.set16(pattern_pointers + 2 * p, static_cast<uint32_t>(out.paragraph()));
    const std::vector<uint8_t> data = packed_pattern(m.patterns[p], m.channel_pans.size());
    out.put16(static_cast<uint32_t>(data.size() + 2));  // the length counts its own two bytes
    out.bytes.insert(out.bytes.end(), data.begin(), data.end());
  }

  for (size_t i = 0; i < m.instruments.size(); ++i) {
    out.align16();
    const size_t segment = out.paragraph();
    require(segment <= 0xFFFFFF, "file too large for sample pointers");
    out.bytes[instrument_at[i] + 13] = static_cast<uint8_t>(segment >> 16);
    out.set16(instrument_at[i] + 14, static_cast<uint32_t>(segment & 0xFFFF));
    for (int16_t s : m.instruments[i].pcm) out.put16(static_cast<uint16_t>(s) ^ 0x8000u);
  }
  return out.bytes;
}
