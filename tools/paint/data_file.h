// The data file's sixteen chunks, painted, in the order the show reads them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fonts.h"

enum class chunk_kind { palette, picture, texture, logo, badge };

struct data_chunk {
  chunk_kind kind;
  std::string name;  // what the chunk holds, for the contact sheet's file names
  std::vector<std::uint8_t> bytes;
};

std::vector<data_chunk> paint_chunks(const font_files &fonts);

// The chunks back to back, headerless: the data file's contents.
std::vector<std::uint8_t> join_chunks(const std::vector<data_chunk> &chunks);
