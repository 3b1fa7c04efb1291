// s3m_extent.cpp: the S3M layout walked from its header: order list, then the parapointers (offsets
// in 16-byte units) of the instruments and the patterns; each sample's data sits at its own pointer.
// The walk reads what the player reads, the way it reads it, and no more, each byte of the
// patterns' part of the file once.
#include "platform/xmp/s3m_extent.h"

#include <algorithm>
#include <optional>

namespace zelto::xmp {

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
// The most a walk reads past that: a row's last note, volume and effect.
constexpr int64_t last_row_bytes = 6;
// How much of the patterns' part of the file is read first; each later read doubles what is held.
constexpr size_t first_read = 1024;

uint32_t read16(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8);
}

uint32_t read32(const std::vector<uint8_t>& bytes, size_t at) {
  return read16(bytes, at) | read16(bytes, at + 2) << 16;
}

// The file's bytes from `first` on, read as far as the walks need them, each byte once.
class file_part {
 public:
  file_part(const file_bytes& read, int64_t first, int64_t file_size)
      : read_(read), first_(first), file_size_(file_size) {}

  // Whether the file holds the byte at `offset`, read up to it when it was not yet.
  bool holds(int64_t offset) {
    if (offset >= file_size_) return false;
    while (offset >= end()) {
      // Few reads for a long walk, little read past a short one.
      const size_t more = std::max(bytes_.size(), first_read);
      const std::vector<uint8_t> next = read_(end(), more);
      if (next.empty()) {
        file_size_ = end();  // the file was cut since its size was taken
        return false;
      }
      bytes_.insert(bytes_.end(), next.begin(), next.end());
    }
    return true;
  }

  uint8_t at(int64_t offset) const { return bytes_[static_cast<size_t>(offset - first_)]; }
  int64_t file_size() const { return file_size_; }

 private:
  int64_t end() const { return first_ + static_cast<int64_t>(bytes_.size()); }

  const file_bytes& read_;
  int64_t first_;
  int64_t file_size_;
  std::vector<uint8_t> bytes_;
};

// The pattern's stated length, whole, from its first two bytes; nothing past the file's end.
std::optional<int64_t> stated_length(file_part& part, int64_t at) {
  if (!part.holds(at + 1)) return std::nullopt;
  return part.at(at) | part.at(at + 1) << 8;
}

// Where the packed pattern at `at` ends, read as the player reads it: row by row until the 64th row
// ends, or until the notes, volumes and effects read exceed its stated length (less the two bytes of
// the length itself). Past the file's end when the file is cut in it.
int64_t pattern_end(file_part& part, int64_t at) {
  const std::optional<int64_t> length = stated_length(part, at);
  if (!length) return at + 2;
  const int64_t stated_end = at + *length;
  int64_t budget = *length - 2;
  int64_t offset = at + 2;
  for (int rows = 0; budget >= 0 && rows < pattern_rows && offset - at <= longest_pattern;) {
    if (!part.holds(offset)) return std::max(stated_end, part.file_size() + 1);
    const uint8_t what = part.at(offset++);
    if (what == 0) {
      ++rows;
      continue;
    }
    const int data = ((what & note_follows) != 0 ? 2 : 0) + ((what & volume_follows) != 0 ? 1 : 0) +
                     ((what & effect_follows) != 0 ? 2 : 0);
    if (data > 0 && !part.holds(offset + data - 1)) return std::max(stated_end, part.file_size() + 1);
    offset += data;
    budget -= data;
  }
  return offset;
}

// The furthest any pattern at `offsets` reaches, given that the structure reaches `reached` already.
// Walks only the patterns that might reach further, those that might reach furthest first: a walk
// ends within its stated length or a little past its longest, or one byte past the file's end. So a
// damaged pattern count (tens of thousands of bogus pointers) costs a few walks, not one each.
int64_t furthest_pattern_end(const file_bytes& read, int64_t file_size, std::vector<int64_t> offsets,
                             int64_t reached) {
  std::sort(offsets.begin(), offsets.end());
  offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
  if (offsets.empty()) return reached;
  file_part part(read, offsets.front(), file_size);
  struct bound {
    int64_t at;
    int64_t most;  // the furthest the pattern at `at` can reach
  };
  std::vector<bound> bounds;
  bounds.reserve(offsets.size());
  for (const int64_t at : offsets) {
    const std::optional<int64_t> length = stated_length(part, at);
    const int64_t walked = std::min(part.file_size() + 1, at + longest_pattern + last_row_bytes);
    bounds.push_back({at, length ? std::max(at + *length, walked) : at + 2});
  }
  std::sort(bounds.begin(), bounds.end(), [](const bound& a, const bound& b) { return a.most > b.most; });
  for (const bound& b : bounds) {
    if (b.most <= reached) break;
    reached = std::max(reached, pattern_end(part, b.at));
  }
  return reached;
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

std::optional<s3m_layout> s3m_walk(const file_bytes& read, int64_t file_size) {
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
  std::vector<int64_t> pattern_offsets;
  for (size_t p = 0; p < patterns; ++p) {
    const int64_t at = int64_t{read16(pointers, 2 * (instruments + p))} * 16;
    if (at != 0) pattern_offsets.push_back(at);
  }
  layout.structure_end =
      furthest_pattern_end(read, file_size, std::move(pattern_offsets), layout.structure_end);
  layout.needed = layout.structure_end;
  for (const sample_span& sample : layout.samples)
    layout.needed = std::max(layout.needed, sample.at + sample.bytes);
  return layout;
}

}  // namespace zelto::xmp
