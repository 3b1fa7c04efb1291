// The data file's sixteen chunks, painted, in the order the show reads them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fonts.h"

enum class ChunkKind { palette, picture, texture, logo, badge };

struct Chunk {
  ChunkKind kind;
  std::string name;  // what the chunk holds, for the contact sheet's file names
  std::vector<std::uint8_t> bytes;
};

std::vector<Chunk> paint_chunks(const Fonts &fonts);

// The chunks back to back, headerless: the data file's contents.
std::vector<std::uint8_t> join_chunks(const std::vector<Chunk> &chunks);
