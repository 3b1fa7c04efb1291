// s3m_extent.h: how far into its file an S3M module reaches: its header, the patterns and the
// samples that the header and instruments point at. Nothing past that is ever needed to play it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zelto::xmp {

// Gives up to `count` bytes of the file from `offset`: fewer, or none, where the file ends.
using file_bytes = std::function<std::vector<uint8_t>(int64_t offset, size_t count)>;

// Where one sample's data lies, and the two bytes that repeat in its silence.
struct sample_span {
  int64_t at;
  int64_t bytes;
  uint8_t silence[2];
};

struct s3m_layout {
  int64_t structure_end;             // where the header, instruments and patterns end
  int64_t needed;                    // where the furthest of them, or of the samples' data, ends
  std::vector<sample_span> samples;  // each sample's data
};

// The module's layout; nothing when the file (of `file_size` bytes) does not hold the header and its
// parapointers. A pattern reaches as far as its packed rows do (its stated length may be bogus); a
// part cut off by the file's end counts as far as the file should have held it. The work is
// bounded by the file's size: milliseconds for a module of a few megabytes, whatever its header says.
std::optional<s3m_layout> s3m_walk(const file_bytes& read, int64_t file_size);

}  // namespace zelto::xmp
