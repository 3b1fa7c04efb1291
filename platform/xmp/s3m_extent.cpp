// s3m_extent.cpp: the S3M layout walked from its header: order list, then the parapointers (offsets
// in 16-byte units) of the instruments and the patterns; each sample's data sits at its own pointer.
#include "platform/xmp/s3m_extent.h"

#include <algorithm>

namespace {

constexpr size_t header_size = 0x60;
constexpr size_t instrument_size = 0x50;
// An instrument of this type holds a sample (others are AdLib voices or empty).
constexpr uint8_t sample_instrument = 1;
// Sample flags: two channels, 16-bit values.
constexpr uint8_t stereo_flag = 2;
constexpr uint8_t sixteen_bit_flag = 4;

uint32_t read16(std::span<const uint8_t> file, size_t at) {
  return static_cast<uint32_t>(file[at] | file[at + 1] << 8);
}

uint32_t read32(std::span<const uint8_t> file, size_t at) {
  return read16(file, at) | read16(file, at + 2) << 16;
}

}  // namespace

std::optional<int64_t> s3m_needed_size(std::span<const uint8_t> file) {
  if (file.size() < header_size) return std::nullopt;
  const size_t orders = read16(file, 0x20);
  const size_t instruments = read16(file, 0x22);
  const size_t patterns = read16(file, 0x24);
  const size_t pointers = header_size + orders;
  const size_t pointers_end = pointers + 2 * (instruments + patterns);
  if (file.size() < pointers_end) return std::nullopt;
  int64_t needed = static_cast<int64_t>(pointers_end);
  for (size_t i = 0; i < instruments; ++i) {
    const size_t at = size_t{read16(file, pointers + 2 * i)} * 16;
    if (at == 0) continue;
    needed = std::max(needed, static_cast<int64_t>(at + instrument_size));
    if (at + instrument_size > file.size() || file[at] != sample_instrument) continue;
    const int64_t data_at = int64_t{file[at + 0x0D]} << 20 | int64_t{read16(file, at + 0x0E)} << 4;
    const uint8_t flags = file[at + 0x1F];
    const int64_t bytes = int64_t{read32(file, at + 0x10)} * ((flags & stereo_flag) != 0 ? 2 : 1) *
                          ((flags & sixteen_bit_flag) != 0 ? 2 : 1);
    if (bytes > 0) needed = std::max(needed, data_at + bytes);
  }
  for (size_t p = 0; p < patterns; ++p) {
    const size_t at = size_t{read16(file, pointers + 2 * (instruments + p))} * 16;
    if (at == 0) continue;
    // A packed pattern starts with its length, these two bytes included.
    const int64_t length = at + 2 <= file.size() ? read16(file, at) : 2;
    needed = std::max(needed, static_cast<int64_t>(at) + std::max<int64_t>(length, 2));
  }
  return needed;
}
