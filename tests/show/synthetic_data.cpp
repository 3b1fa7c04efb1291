// synthetic_data.cpp: the patterns of the synthetic data file.
#include "tests/show/synthetic_data.h"

#include <fstream>

namespace zelto {

namespace {

// Sizes of the 16 chunks in file order.
constexpr int32_t sizes[chunk_total] = {768,   64000, 768,   64000, 768,   768, 65536, 768,
                                        12800, 768,   65536, 768,   64000, 768, 2432,  768};

bool is_palette(int n) { return sizes[n - 1] == 768; }

uint8_t pattern(int n, int32_t i) {
  if (is_palette(n)) return static_cast<uint8_t>((i * 5 + n * 11) % 64);
  switch (n) {
    case 2:
    case 4:  // pictures: diagonal bands
      return static_cast<uint8_t>((i / 320 + i % 320 + n * 37) % 256);
    case 7:
    case 11:  // textures: a checker of u and v, last byte non-zero
      return static_cast<uint8_t>(i == 65535 ? 77 : ((i % 256) ^ (i / 256)) + n);
    case 9: {  // logo: see-through stripes between visible pixels of 192..254
      const int32_t row = i / 256, column = i % 256;
      return (row / 4 + column / 8) % 3 == 0 ? 255 : static_cast<uint8_t>(192 + column % 63);
    }
    case 13:  // backdrop: indices 0..63
      return static_cast<uint8_t>((i / 320 / 5 + i % 320 / 5) % 64);
    default:  // badge: indices 0..63
      return static_cast<uint8_t>((i / 64 + i % 64) % 64);
  }
}

}  // namespace

int32_t chunk_size(int n) { return sizes[n - 1]; }

int32_t chunk_offset(int n) {
  int32_t offset = 0;
  for (int k = 1; k < n; ++k) offset += sizes[k - 1];
  return offset;
}

std::vector<uint8_t> chunk_bytes(int n) {
  std::vector<uint8_t> bytes(static_cast<size_t>(sizes[n - 1]));
  for (int32_t i = 0; i < sizes[n - 1]; ++i) bytes[static_cast<size_t>(i)] = pattern(n, i);
  return bytes;
}

std::vector<uint8_t> synthetic_data(int32_t size) {
  std::vector<uint8_t> bytes;
  for (int n = 1; n <= chunk_total; ++n) {
    const std::vector<uint8_t> chunk = chunk_bytes(n);
    bytes.insert(bytes.end(), chunk.begin(), chunk.end());
  }
  bytes.resize(static_cast<size_t>(size));
  return bytes;
}

void write_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace zelto
