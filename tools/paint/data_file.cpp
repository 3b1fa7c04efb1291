// Assembles the painted art into the data file's chunks. Every picture's palette is the chunk just before
// it; the scenes' shading palettes are designed to agree with what is on screen when they are loaded.
#include "data_file.h"

#include "pictures.h"
#include "scene_palettes.h"
#include "sphere_maps.h"
#include "sprites.h"

namespace {

constexpr std::size_t texture_bytes = 65536;  // 256 rows of 256 texels

data_chunk palette_chunk(const std::string &name, const dac_palette &palette) {
  data_chunk chunk{chunk_kind::palette, name, {}};
  for (const dac_colour &d : palette) chunk.bytes.insert(chunk.bytes.end(), {d.r, d.g, d.b});
  return chunk;
}

data_chunk pixel_chunk(chunk_kind kind, const std::string &name, const indexed_picture &pixels) {
  return {kind, name, pixels.pixels};
}

// The show keeps all but the texture's last byte, which it reads and drops; it is written as 0.
data_chunk texture_chunk(const std::string &name, const indexed_picture &map) {
  data_chunk chunk{chunk_kind::texture, name, map.pixels};
  chunk.bytes.resize(texture_bytes);
  chunk.bytes.back() = 0;
  return chunk;
}

// Only the first 64 entries of the backdrop's and badge's palettes are loaded; the rest stay black.
dac_palette first_64_of(const dac_palette &palette) {
  dac_palette p{};
  std::copy(palette.begin(), palette.begin() + 64, p.begin());
  return p;
}

// The gold object's colours in entries 0..191, the backdrop's in 192..255 where the show puts them, so the
// backdrop is right from its first appearance.
dac_palette gold_and_backdrop(const dac_palette &gold, const dac_palette &backdrop) {
  dac_palette p = gold;
  std::copy(backdrop.begin(), backdrop.begin() + 64, p.begin() + 192);
  return p;
}

}  // namespace

std::vector<data_chunk> paint_chunks(const font_files &fonts) {
  const painted_picture first = paint_first_picture(fonts);
  const painted_picture second = paint_second_picture(fonts);
  const painted_picture chrome = paint_chrome_map();
  const painted_picture logo = paint_logo(fonts);
  const painted_picture gold = paint_gold_map();
  const backdrop_art backdrop = paint_backdrop_and_badge(fonts);
  return {
      palette_chunk("first-picture-palette", first.palette),
      pixel_chunk(chunk_kind::picture, "first-picture", first.pixels),
      palette_chunk("second-picture-palette", second.palette),
      pixel_chunk(chunk_kind::picture, "second-picture", second.pixels),
      // The second picture's own palette already holds the orbiting object's ramp, so the picture stays as
      // it is while the object's scene starts.
      palette_chunk("gouraud-palette", second.palette),
      palette_chunk("chrome-palette", chrome.palette),
      texture_chunk("chrome-texture", chrome.pixels),
      palette_chunk("logo-palette", logo.palette),
      pixel_chunk(chunk_kind::logo, "logo", logo.pixels),
      palette_chunk("gold-palette", gold_and_backdrop(gold.palette, backdrop.palette)),
      texture_chunk("gold-texture", gold.pixels),
      palette_chunk("backdrop-palette", first_64_of(backdrop.palette)),
      pixel_chunk(chunk_kind::picture, "backdrop", backdrop.backdrop),
      palette_chunk("badge-palette", first_64_of(backdrop.palette)),
      pixel_chunk(chunk_kind::badge, "badge", backdrop.badge),
      palette_chunk("finale-palette", finale_palette()),
  };
}

std::vector<std::uint8_t> join_chunks(const std::vector<data_chunk> &chunks) {
  std::vector<std::uint8_t> out;
  for (const data_chunk &c : chunks) out.insert(out.end(), c.bytes.begin(), c.bytes.end());
  return out;
}
