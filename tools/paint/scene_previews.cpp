// Each preview is a 320 x 200 frame: balls lit the way the show lights its objects (shade 32 plus 32 times
// the absolute cosine to the light) or textured by their normals, in the palette the scene has loaded.
#include "scene_previews.h"

#include <cmath>
#include <cstdint>
#include <functional>

#include "grid.h"
#include "palette.h"
#include "png_file.h"
#include "vec3.h"

namespace {

// Chunks by their place in the file, counted from 1.
const data_chunk &chunk(const std::vector<data_chunk> &chunks, int number) {
  return chunks[static_cast<std::size_t>(number - 1)];
}

dac_palette palette_of(const data_chunk &c) {
  dac_palette p{};
  for (std::size_t i = 0; i < 256; ++i) p[i] = {c.bytes[3 * i], c.bytes[3 * i + 1], c.bytes[3 * i + 2]};
  return p;
}

// Paints a ball, handing each covered pixel's unit normal (x right, y down, z toward the viewer) to `index`.
void ball(indexed_picture &frame, int cx, int cy, int radius,
          const std::function<std::uint8_t(vec3)> &index) {
  for (int y = cy - radius; y <= cy + radius; ++y)
    for (int x = cx - radius; x <= cx + radius; ++x) {
      const float nx = static_cast<float>(x - cx) / static_cast<float>(radius);
      const float ny = static_cast<float>(y - cy) / static_cast<float>(radius);
      const float rr = nx * nx + ny * ny;
      if (rr > 1.0f || !frame.inside(x, y)) continue;
      frame.at(x, y) = index({nx, ny, std::sqrt(1.0f - rr)});
    }
}

std::uint8_t shade(vec3 n) {
  const vec3 light = normalised({-50.0f, 50.0f, 300.0f});
  return static_cast<std::uint8_t>(32 + static_cast<int>(std::abs(dot(n, light)) * 32.0f));
}

std::function<std::uint8_t(vec3)> band(int base) {
  return [base](vec3 n) { return static_cast<std::uint8_t>(base + shade(n)); };
}

// The show's turned normals have y growing up the screen, so the ball's top takes the map's last rows.
std::function<std::uint8_t(vec3)> mapped(const data_chunk &texture) {
  return [&texture](vec3 n) {
    const int u = std::min(255, static_cast<int>(n.x * 128.0f + 128.0f));
    const int v = std::min(255, static_cast<int>(-n.y * 128.0f + 128.0f));
    return texture.bytes[static_cast<std::size_t>(v * 256 + u)];
  };
}

void save(const std::string &path, const indexed_picture &frame, const dac_palette &palette) {
  rgb_image image(frame.width, frame.height);
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) image.set(x, y, palette[frame.at(x, y)]);
  write_png(path, image, 2);
}

// The palette the logo scene computes for its three bands, with the logo's colours loaded over 192..254.
dac_palette logo_scene_palette(const data_chunk &logo_palette) {
  dac_palette p = palette_of(logo_palette);
  for (int i = 0; i < 64; ++i) {
    const auto k = static_cast<std::size_t>(i);
    p[k] = {static_cast<std::uint8_t>(23 * i / 74), static_cast<std::uint8_t>(55 * i / 74),
            static_cast<std::uint8_t>(i / 10)};
    p[64 + k] = {static_cast<std::uint8_t>(i / 10), static_cast<std::uint8_t>(i / 10),
                 static_cast<std::uint8_t>(55 * i / 64)};
    const auto grey = static_cast<std::uint8_t>(55 * i / 64);
    p[128 + k] = {grey, grey, grey};
  }
  return p;
}

}  // namespace

void write_scene_previews(const std::vector<data_chunk> &chunks, const std::string &directory) {
  // The orbiting object in its own ramp, then frozen in the next scene's colours.
  indexed_picture frame(320, 200, 0);
  ball(frame, 160, 100, 70, shade);
  save(directory + "/preview-gouraud.png", frame, palette_of(chunk(chunks, 5)));
  save(directory + "/preview-gouraud-frozen.png", frame, palette_of(chunk(chunks, 6)));

  frame = indexed_picture(320, 200, 0);
  ball(frame, 160, 100, 90, mapped(chunk(chunks, 7)));
  save(directory + "/preview-chrome.png", frame, palette_of(chunk(chunks, 6)));

  // The logo scene: one ball per colour band, the logo over them.
  frame = indexed_picture(320, 200, 0);
  for (int b = 0; b < 3; ++b) ball(frame, 70 + 90 * b, 120, 42, band(64 * b));
  const data_chunk &logo = chunk(chunks, 9);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 256; ++x)
      if (logo.bytes[static_cast<std::size_t>(y * 256 + x)] != 255)
        frame.at(40 + x, 10 + y) = logo.bytes[static_cast<std::size_t>(y * 256 + x)];
  save(directory + "/preview-logo-scene.png", frame, logo_scene_palette(chunk(chunks, 8)));

  // The backdrop scene: the gold ball over the backdrop, shown through entries 192..255.
  const data_chunk &backdrop = chunk(chunks, 13);
  for (std::size_t i = 0; i < frame.pixels.size(); ++i)
    frame.pixels[i] = static_cast<std::uint8_t>(backdrop.bytes[i] + 192);
  ball(frame, 160, 100, 80, mapped(chunk(chunks, 11)));
  dac_palette scene = palette_of(chunk(chunks, 10));
  const dac_palette badge = palette_of(chunk(chunks, 14));
  for (std::size_t i = 0; i < 64; ++i) scene[192 + i] = badge[i];
  save(directory + "/preview-gold.png", frame, scene);

  // The finale's three bands.
  frame = indexed_picture(320, 200, 0);
  for (int b = 0; b < 3; ++b) ball(frame, 70 + 90 * b, 100, 42, band(64 * b));
  save(directory + "/preview-finale.png", frame, palette_of(chunk(chunks, 16)));
}
