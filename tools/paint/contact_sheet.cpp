// Chunks to PNG: palettes as swatch grids, pixel chunks through the palette chunk that precedes them, the
// logo over a checkerboard so its transparent pixels show.
#include "contact_sheet.h"

#include <algorithm>

#include "png_file.h"

namespace {

// Each of the 256 palette entries is drawn as a 16-pixel square, so a palette sheet is a 16 by 16
// grid of squares, 256 pixels on a side.
constexpr int swatch = 16;  // pixels per palette entry on a swatch grid

struct sheet_shape {
  int width;
  int height;
  int scale;  // enlargement on the sheet
};

// The final return is reached only if the kind holds a value outside the enum's five.
sheet_shape shape_of(const data_chunk &chunk) {
  switch (chunk.kind) {
    case chunk_kind::palette:
      return {16 * swatch, 16 * swatch, 1};
    case chunk_kind::picture:
      return {320, 200, 2};
    case chunk_kind::texture:
      return {256, 256, 2};
    case chunk_kind::logo:
      return {256, 50, 2};
    case chunk_kind::badge:
      return {64, 38, 4};
  }
  return {0, 0, 1};
}

// Palette bytes are packed r, g, b triplets, so entry 5 reads bytes 15, 16 and 17.
dac_colour entry(const data_chunk &palette, int index) {
  const auto at = static_cast<std::size_t>(index) * 3;
  return {palette.bytes[at], palette.bytes[at + 1], palette.bytes[at + 2]};
}

// Any chunk other than a palette needs a non-null palette, since its bytes are read as row-major
// indices into it.
rgb_image render_chunk(const data_chunk &chunk, const data_chunk *palette) {
  const sheet_shape s = shape_of(chunk);
  rgb_image image(s.width, s.height);
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      if (chunk.kind == chunk_kind::palette) {
        // Row y / swatch and column x / swatch pick the entry: at x = 40, y = 20 that is row 1,
        // column 2, entry 18.
        image.set(x, y, entry(chunk, (y / swatch) * 16 + x / swatch));
        continue;
      }
      const std::uint8_t index = chunk.bytes[static_cast<std::size_t>(y * s.width + x)];
      const bool see_through = chunk.kind == chunk_kind::logo && index == 255;
      // Transparent logo pixels alternate between two greys in 4-pixel cells.
      const std::uint8_t check = ((x / 4 + y / 4) % 2) ? 40 : 24;
      image.set(x, y, see_through ? dac_colour{check, check, check} : entry(*palette, index));
    }
  return image;
}

// Numbers are zero-padded to two digits, so 3 gives "03-name.png"; numbers of three or more digits
// are left as they are.
std::string file_name(const std::string &directory, std::size_t number, const std::string &name) {
  const std::string digits = std::to_string(number);
  return directory + "/" + std::string(2 - std::min<std::size_t>(2, digits.size()), '0') + digits + "-" +
         name + ".png";
}

}  // namespace

void write_contact_sheet(const std::vector<data_chunk> &chunks, const std::string &directory) {
  const data_chunk *palette = nullptr;
  const data_chunk *backdrop = nullptr;
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    const data_chunk &chunk = chunks[i];
    // The palette pointer is updated only after the write, so each pixel chunk is drawn through
    // the latest palette chunk before it.
    write_png(file_name(directory, i + 1, chunk.name), render_chunk(chunk, palette), shape_of(chunk).scale);
    if (chunk.kind == chunk_kind::palette) palette = &chunk;
    if (chunk.name == "backdrop") backdrop = &chunk;
    // At this point the palette is the one preceding the badge, so the backdrop is redrawn in the
    // badge's colours.
    if (chunk.kind == chunk_kind::badge && backdrop) {
      // The backdrop as the scene shows it: the badge at its resting place, both in the badge's colours.
      rgb_image scene = render_chunk(*backdrop, palette);
      const rgb_image badge = render_chunk(chunk, palette);
      for (int y = 0; y < badge.height; ++y)
        for (int x = 0; x < badge.width; ++x) {
          const std::size_t from = static_cast<std::size_t>((y * badge.width + x) * 3);
          // The badge is copied opaquely, offset 2 pixels right and down; this assumes the badge
          // plus the offset fits inside the scene.
          const std::size_t to = static_cast<std::size_t>(((y + 2) * scene.width + x + 2) * 3);
          for (int c = 0; c < 3; ++c)
            scene.bytes[to + static_cast<std::size_t>(c)] = badge.bytes[from + static_cast<std::size_t>(c)];
        }
      write_png(directory + "/backdrop-with-badge.png", scene, 2);
    }
  }
}
