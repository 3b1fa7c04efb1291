// synthetic_data.h: a data file of the show's layout whose every chunk has a recognisable pattern, so that
// tests can tell where each byte went.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace zelto {

// Chunks of the data file, counted from 1.
constexpr int chunk_total = 16;
constexpr int32_t data_file_size = 345216;

// Size and offset of chunk n (1..16).
int32_t chunk_size(int n);
int32_t chunk_offset(int n);

// The bytes of chunk n: palettes in 0..63, the backdrop and badge in 0..63, the logo in 192..254 with 255
// around and inside its letters, textures with a non-zero last byte.
std::vector<uint8_t> chunk_bytes(int n);

// The first `size` bytes of the whole file (the complete file by default).
std::vector<uint8_t> synthetic_data(int32_t size = data_file_size);

void write_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

}  // namespace zelto
