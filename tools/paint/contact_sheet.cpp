// Chunks to PNG: palettes as swatch grids, pixel chunks through the palette chunk that precedes them, the
// logo over a checkerboard so its transparent pixels show.
#include "contact_sheet.h"

#include <algorithm>

#include "png_file.h"

namespace {

constexpr int swatch = 16;  // pixels per palette entry on a swatch grid

struct Shape {
  int width;
  int height;
  int scale;  // enlargement on the sheet
};

Shape shape_of(const Chunk &chunk) {
  switch (chunk.kind) {
    case ChunkKind::palette:
      return {16 * swatch, 16 * swatch, 1};
    case ChunkKind::picture:
      return {320, 200, 2};
    case ChunkKind::texture:
      return {256, 256, 2};
    case ChunkKind::logo:
      return {256, 50, 2};
    case ChunkKind::badge:
      return {64, 38, 4};
  }
  return {0, 0, 1};
}

Dac entry(const Chunk &palette, int index) {
  const auto at = static_cast<std::size_t>(index) * 3;
  return {palette.bytes[at], palette.bytes[at + 1], palette.bytes[at + 2]};
}

RgbImage render_chunk(const Chunk &chunk, const Chunk *palette) {
  const Shape s = shape_of(chunk);
  RgbImage image(s.width, s.height);
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      if (chunk.kind == ChunkKind::palette) {
        image.set(x, y, entry(chunk, (y / swatch) * 16 + x / swatch));
        continue;
      }
      const std::uint8_t index = chunk.bytes[static_cast<std::size_t>(y * s.width + x)];
      const bool see_through = chunk.kind == ChunkKind::logo && index == 255;
      const std::uint8_t check = ((x / 4 + y / 4) % 2) ? 40 : 24;
      image.set(x, y, see_through ? Dac{check, check, check} : entry(*palette, index));
    }
  return image;
}

std::string file_name(const std::string &directory, std::size_t number, const std::string &name) {
  const std::string digits = std::to_string(number);
  return directory + "/" + std::string(2 - std::min<std::size_t>(2, digits.size()), '0') + digits + "-" +
         name + ".png";
}

}  // namespace

void write_contact_sheet(const std::vector<Chunk> &chunks, const std::string &directory) {
  const Chunk *palette = nullptr;
  const Chunk *backdrop = nullptr;
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    const Chunk &chunk = chunks[i];
    write_png(file_name(directory, i + 1, chunk.name), render_chunk(chunk, palette), shape_of(chunk).scale);
    if (chunk.kind == ChunkKind::palette) palette = &chunk;
    if (chunk.name == "backdrop") backdrop = &chunk;
    if (chunk.kind == ChunkKind::badge && backdrop) {
      // The backdrop as the scene shows it: the badge at its resting place, both in the badge's colours.
      RgbImage scene = render_chunk(*backdrop, palette);
      const RgbImage badge = render_chunk(chunk, palette);
      for (int y = 0; y < badge.height; ++y)
        for (int x = 0; x < badge.width; ++x) {
          const std::size_t from = static_cast<std::size_t>((y * badge.width + x) * 3);
          const std::size_t to = static_cast<std::size_t>(((y + 2) * scene.width + x + 2) * 3);
          for (int c = 0; c < 3; ++c)
            scene.bytes[to + static_cast<std::size_t>(c)] = badge.bytes[from + static_cast<std::size_t>(c)];
        }
      write_png(directory + "/backdrop-with-badge.png", scene, 2);
    }
  }
}
