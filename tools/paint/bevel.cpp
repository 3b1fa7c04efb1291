// Bevel shading from the distance to the letters' edge: the distance gives a height, its slope a normal.
#include "bevel.h"

#include <algorithm>
#include <cmath>

#include "vec3.h"

namespace {

// The rows that hold ink, for the vertical fill gradient.
std::pair<int, int> ink_rows(const mask_grid &letters) {
  int top = letters.height, bottom = 0;
  for (int y = 0; y < letters.height; ++y)
    for (int x = 0; x < letters.width; ++x)
      if (letters.at(x, y) >= 0.5f) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  return {top, std::max(top + 1, bottom)};
}

}  // namespace

colour_layer bevel_letters(const mask_grid &letters, const bevel_style &style) {
  const mask_grid inside = distance_field(letters, true);
  const mask_grid outside = distance_field(letters, false);
  const auto [top, bottom] = ink_rows(letters);
  const vec3 light = normalised({-1.0f, -1.2f, 1.1f});
  const vec3 flat{0.0f, 0.0f, 1.0f};
  const float flat_light = dot(flat, light);
  const vec3 halfway = normalised({light.x, light.y, light.z + 1.0f});

  // Height: rises over the bevel width with a rounded shoulder, flat on the letters' face.
  mask_grid height(letters.width, letters.height);
  for (std::size_t i = 0; i < height.pixels.size(); ++i) {
    const float t = std::min(1.0f, inside.pixels[i] / style.bevel);
    height.pixels[i] = 1.0f - (1.0f - t) * (1.0f - t);
  }

  colour_layer out{rgb_picture(letters.width, letters.height), mask_grid(letters.width, letters.height)};
  for (int y = 0; y < letters.height; ++y)
    for (int x = 0; x < letters.width; ++x) {
      const float d_out = outside.at(x, y);
      const float cover = letters.at(x, y);
      const float outline_cover = clamp01(style.outline + 0.5f - d_out);
      out.alpha.at(x, y) = std::max(cover, outline_cover);
      if (cover < 0.5f && d_out > 0.0f) {
        out.colour.at(x, y) = style.outline_colour;
        continue;
      }
      const int xl = std::max(0, x - 1), xr = std::min(letters.width - 1, x + 1);
      const int yu = std::max(0, y - 1), yd = std::min(letters.height - 1, y + 1);
      const float dx = (height.at(xr, y) - height.at(xl, y)) * 0.5f * style.bevel;
      const float dy = (height.at(x, yd) - height.at(x, yu)) * 0.5f * style.bevel;
      const vec3 normal = normalised({-dx, -dy, 1.0f});
      const float lit = std::clamp(dot(normal, light) / flat_light, 0.15f, 1.7f);
      const float specular =
          std::pow(std::max(0.0f, dot(normal, halfway)), 24.0f) * (1.0f - height.at(x, y) * 0.7f);
      const float t = static_cast<float>(y - top) / static_cast<float>(bottom - top);
      const rgb face = style.fill(t) * lit + style.shine * (specular * style.shine_strength);
      // A thin dark seam where the face meets the outline keeps the letters crisp.
      out.colour.at(x, y) = mix(style.outline_colour, clamp01(face), clamp01(inside.at(x, y) / 1.5f + 0.3f));
    }
  return out;
}
