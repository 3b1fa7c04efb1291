// s3m_extent.cpp: the S3M layout walked from its header: order list, then the parapointers (offsets
// in 16-byte units) of the instruments and the patterns; each sample's data sits at its own pointer.
// The walk reads what the player reads, the way it reads it, and no more.
#include "platform/xmp/s3m_extent.h"

#include <algorithm>

namespace {

constexpr size_t header_size = 0x60;
constexpr size_t instrument_size = 0x50;
// Where the header says whether a table of 32 channel pans follows the parapointers.
constexpr size_t pan_flag_at = 0x35;
constexpr uint8_t pans_follow = 0xFC;
constexpr size_t pan_table_size = 32;
// Instruments of this type and above are AdLib voices, with no sample data.
constexpr uint8_t adlib_instrument = 2;
// Sample flags: two channels, 16-bit values.
constexpr uint8_t stereo_flag = 2;
constexpr uint8_t sixteen_bit_flag = 4;
// Where the header says whether samples are signed (1) or unsigned (2).
constexpr size_t sample_format_at = 0x2A;
constexpr uint32_t signed_samples = 1;
// The player refuses a sample longer than this without reading it.
constexpr int64_t longest_sample = 0x10000000;
// A pattern has 64 rows; a packed row byte says what follows it: note and instrument, volume, effect.
constexpr int pattern_rows = 64;
constexpr uint8_t note_follows = 0x20;
constexpr uint8_t volume_follows = 0x40;
constexpr uint8_t effect_follows = 0x80;
// No honest pattern takes more than its length field can say.
constexpr int64_t longest_pattern = 0xFFFF;
// How much of a pattern is read at a time while it is walked.
constexpr size_t pattern_chunk = 1024;

uint32_t read16(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8);
}

uint32_t read32(const std::vector<uint8_t>& bytes, size_t at) {
  return read16(bytes, at) | read16(bytes, at + 2) << 16;
}

// The file's bytes one at a time from an offset, read a chunk at a time.
class byte_cursor {
 public:
  byte_cursor(const file_bytes& read, int64_t at) : read_(read), chunk_at_(at) {}

  // The next byte; nothing at the file's end.
  std::optional<uint8_t> next() {
    if (index_ == chunk_.size()) {
      chunk_at_ += static_cast<int64_t>(chunk_.size());
      chunk_ = read_(chunk_at_, pattern_chunk);
      index_ = 0;
      if (chunk_.empty()) return std::nullopt;
    }
    return chunk_[index_++];
  }

  // The offset of the byte that next() gives next.
  int64_t offset() const { return chunk_at_ + static_cast<int64_t>(index_); }

 private:
  const file_bytes& read_;
  int64_t chunk_at_;
  std::vector<uint8_t> chunk_;
  size_t index_ = 0;
};

// Where the packed pattern at `at` ends, read as the player reads it: row by row until the 64th row
// ends, or until the notes, volumes and effects read exceed its stated length (less the two bytes of
// the length itself). Past the file's end when the file is cut in it.
int64_t pattern_end(const file_bytes& read, int64_t at) {
  const std::vector<uint8_t> length = read(at, 2);
  if (length.size() < 2) return at + 2;
  const int64_t stated_end = at + read16(length, 0);
  int64_t budget = static_cast<int64_t>(read16(length, 0)) - 2;
  byte_cursor cursor(read, at + 2);
  for (int rows = 0; budget >= 0 && rows < pattern_rows && cursor.offset() - at <= longest_pattern;) {
    const std::optional<uint8_t> what = cursor.next();
    if (!what) return std::max(stated_end, cursor.offset() + 1);
    if (*what == 0) {
      ++rows;
      continue;
    }
    const int data = ((*what & note_follows) != 0 ? 2 : 0) + ((*what & volume_follows) != 0 ? 1 : 0) +
                     ((*what & effect_follows) != 0 ? 2 : 0);
    for (int i = 0; i < data; ++i) {
      if (!cursor.next()) return std::max(stated_end, cursor.offset() + 1);
    }
    budget -= data;
  }
  return cursor.offset();
}

// The sample data of the instrument whose 80 bytes are `header`, if it has any.
std::optional<sample_span> sample_of(const std::vector<uint8_t>& header, bool is_signed) {
  if (header.size() < instrument_size || header[0] >= adlib_instrument) return std::nullopt;
  const uint8_t flags = header[0x1F];
  const int64_t length = read32(header, 0x10);
  if (length == 0 || length > longest_sample) return std::nullopt;
  const bool wide = (flags & sixteen_bit_flag) != 0;
  const int64_t bytes = length * ((flags & stereo_flag) != 0 ? 2 : 1) * (wide ? 2 : 1);
  // The pointer's high byte is read by some players and not by others: the further place counts.
  const int64_t low_part = int64_t{read16(header, 0x0E)} << 4;
  const int64_t data_at = std::max(low_part, int64_t{header[0x0D]} << 20 | low_part);
  // Unsigned values are silent at half their range: 0x80, or 0x8000 stored low byte first.
  const uint8_t middle = is_signed ? 0 : 0x80;
  return sample_span{data_at, bytes, {wide ? uint8_t{0} : middle, middle}};
}

}  // namespace

std::optional<s3m_layout> s3m_walk(const file_bytes& read) {
  const std::vector<uint8_t> header = read(0, header_size);
  if (header.size() < header_size) return std::nullopt;
  const size_t orders = read16(header, 0x20);
  const size_t instruments = read16(header, 0x22);
  const size_t patterns = read16(header, 0x24);
  const size_t pointers_at = header_size + orders;
  const size_t pointers_size = 2 * (instruments + patterns);
  const std::vector<uint8_t> pointers = read(static_cast<int64_t>(pointers_at), pointers_size);
  if (pointers.size() < pointers_size) return std::nullopt;
  s3m_layout layout{static_cast<int64_t>(pointers_at + pointers_size), 0, {}};
  if (header[pan_flag_at] == pans_follow) layout.structure_end += pan_table_size;
  const bool is_signed = read16(header, sample_format_at) == signed_samples;
  for (size_t i = 0; i < instruments; ++i) {
    const int64_t at = int64_t{read16(pointers, 2 * i)} * 16;
    layout.structure_end = std::max(layout.structure_end, at + static_cast<int64_t>(instrument_size));
    if (const auto sample = sample_of(read(at, instrument_size), is_signed))
      layout.samples.push_back(*sample);
  }
  for (size_t p = 0; p < patterns; ++p) {
    const int64_t at = int64_t{read16(pointers, 2 * (instruments + p))} * 16;
    if (at != 0) layout.structure_end = std::max(layout.structure_end, pattern_end(read, at));
  }
  layout.needed = layout.structure_end;
  for (const sample_span& sample : layout.samples)
    layout.needed = std::max(layout.needed, sample.at + sample.bytes);
  return layout;
}
