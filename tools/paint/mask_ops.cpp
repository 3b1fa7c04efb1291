// Mask distances (the exact two-pass squared Euclidean transform), blurs, box filters and compositing.
#include "mask_ops.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr float far_away = 1e20f;  // the squared distance of a pixel with no edge in reach yet

// Lower envelope of parabolas: squared distances along one line of samples.
void distance_1d(const std::vector<float> &f, std::vector<float> &d) {
  // For each q, d[q] becomes the minimum over p of (q - p)^2 + f[p]. v holds the parabolas of the
  // lower envelope in order, and z[k] .. z[k + 1] is the stretch where v[k] is lowest.
  const int n = static_cast<int>(f.size());
  std::vector<int> v(f.size());
  std::vector<float> z(f.size() + 1);
  int k = 0;
  v[0] = 0;
  z[0] = -far_away;
  z[1] = far_away;
  for (int q = 1; q < n; ++q) {
    float s;
    for (;;) {
      const int p = v[static_cast<std::size_t>(k)];
      // s is where the parabola from q meets the one from v[k]; while s falls left of v[k]'s
      // stretch, v[k] is hidden everywhere and is dropped.
      s = ((f[static_cast<std::size_t>(q)] + static_cast<float>(q * q)) -
           (f[static_cast<std::size_t>(p)] + static_cast<float>(p * p))) /
          static_cast<float>(2 * q - 2 * p);
      if (s > z[static_cast<std::size_t>(k)] || k == 0) break;
      --k;
    }
    // Here q's parabola lies below even the first one kept, so it replaces the whole envelope.
    if (s <= z[static_cast<std::size_t>(k)]) {
      v[0] = q;
      z[1] = far_away;
      continue;
    }
    ++k;
    v[static_cast<std::size_t>(k)] = q;
    z[static_cast<std::size_t>(k)] = s;
    z[static_cast<std::size_t>(k + 1)] = far_away;
  }
  k = 0;
  // Second sweep: steps through the stretches to find the lowest parabola at each q. For f = {far,
  // 0, far} the envelope keeps only p = 1, and d comes out {1, 0, 1}.
  for (int q = 0; q < n; ++q) {
    while (z[static_cast<std::size_t>(k + 1)] < static_cast<float>(q)) ++k;
    const int p = v[static_cast<std::size_t>(k)];
    d[static_cast<std::size_t>(q)] = static_cast<float>((q - p) * (q - p)) + f[static_cast<std::size_t>(p)];
  }
}

// Prefix sums give each window's total with one subtraction, so the cost does not grow with the
// radius; the prefix is built before any sample is overwritten, so writing in place is sound.
void box_pass(std::vector<float> &line, int radius) {
  const int n = static_cast<int>(line.size());
  std::vector<float> prefix(line.size() + 1, 0.0f);
  for (int i = 0; i < n; ++i)
    prefix[static_cast<std::size_t>(i + 1)] =
        prefix[static_cast<std::size_t>(i)] + line[static_cast<std::size_t>(i)];
  for (int i = 0; i < n; ++i) {
    const int a = std::max(0, i - radius), b = std::min(n, i + radius + 1);
    // Clamped edges: missing samples repeat the end values.
    const float missing = static_cast<float>(std::max(0, radius - i)) * line.front() +
                          static_cast<float>(std::max(0, i + radius + 1 - n)) * line.back();
    line[static_cast<std::size_t>(i)] =
        (prefix[static_cast<std::size_t>(b)] - prefix[static_cast<std::size_t>(a)] + missing) /
        static_cast<float>(2 * radius + 1);
  }
}

// Box-filters factor x factor blocks of a grid of floats or colours.
template <typename T>
pixel_grid<T> shrink_grid(const pixel_grid<T> &grid, int factor) {
  // Integer division drops leftover rows and columns: 10 wide with factor 4 gives 2 columns, and
  // the last two source columns are ignored.
  pixel_grid<T> out(grid.width / factor, grid.height / factor);
  const float area = static_cast<float>(factor * factor);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      T sum{};
      for (int j = 0; j < factor; ++j)
        for (int i = 0; i < factor; ++i) sum += grid.at(x * factor + i, y * factor + j);
      out.at(x, y) = sum * (1.0f / area);
    }
  return out;
}

}  // namespace

mask_grid distance_field(const mask_grid &mask, bool inside) {
  mask_grid out(mask.width, mask.height);
  std::vector<float> f(static_cast<std::size_t>(mask.height)), d(f.size());
  for (int x = 0; x < mask.width; ++x) {
    for (int y = 0; y < mask.height; ++y)
      f[static_cast<std::size_t>(y)] = (mask.at(x, y) >= 0.5f) == inside ? far_away : 0.0f;
    distance_1d(f, d);
    for (int y = 0; y < mask.height; ++y) out.at(x, y) = d[static_cast<std::size_t>(y)];
  }
  // The column pass leaves squared vertical distances; running the same 1D transform along rows
  // over them gives exact squared Euclidean distances.
  f.assign(static_cast<std::size_t>(mask.width), 0.0f);
  d.assign(f.size(), 0.0f);
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) f[static_cast<std::size_t>(x)] = out.at(x, y);
    distance_1d(f, d);
    for (int x = 0; x < mask.width; ++x)
      out.at(x, y) = std::sqrt(std::min(d[static_cast<std::size_t>(x)], 1e12f));
  }
  return out;
}

mask_grid blur(const mask_grid &mask, int radius) {
  mask_grid out = mask;
  std::vector<float> line;
  // Three box passes of radius r approach a Gaussian; each pass filters every row and then every
  // column.
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < out.height; ++y) {
      line.assign(out.pixels.begin() + y * out.width, out.pixels.begin() + (y + 1) * out.width);
      box_pass(line, radius);
      std::copy(line.begin(), line.end(), out.pixels.begin() + y * out.width);
    }
    for (int x = 0; x < out.width; ++x) {
      line.resize(static_cast<std::size_t>(out.height));
      for (int y = 0; y < out.height; ++y) line[static_cast<std::size_t>(y)] = out.at(x, y);
      box_pass(line, radius);
      for (int y = 0; y < out.height; ++y) out.at(x, y) = line[static_cast<std::size_t>(y)];
    }
  }
  return out;
}

mask_grid shrink(const mask_grid &mask, int factor) { return shrink_grid(mask, factor); }

rgb_picture shrink(const rgb_picture &picture, int factor) { return shrink_grid(picture, factor); }

colour_layer shrink(const colour_layer &layer, int factor) {
  colour_layer out{rgb_picture(layer.colour.width / factor, layer.colour.height / factor),
                   shrink(layer.alpha, factor)};
  for (int y = 0; y < out.colour.height; ++y)
    for (int x = 0; x < out.colour.width; ++x) {
      rgb sum;
      float weight = 0.0f;
      for (int j = 0; j < factor; ++j)
        for (int i = 0; i < factor; ++i) {
          const float a = layer.alpha.at(x * factor + i, y * factor + j);
          sum += layer.colour.at(x * factor + i, y * factor + j) * a;
          weight += a;
        }
      // The colour is weighted by coverage so that clear samples do not darken the edges; a block
      // with no coverage keeps rgb{}.
      if (weight > 0.0f) out.colour.at(x, y) = sum * (1.0f / weight);
    }
  return out;
}

mask_grid pad(const mask_grid &mask, int border) {
  // The new grid starts at 0, so only the copied area carries coverage.
  mask_grid out(mask.width + 2 * border, mask.height + 2 * border);
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x) out.at(x + border, y + border) = mask.at(x, y);
  return out;
}

void paste(mask_grid &target, const mask_grid &mask, int x, int y) {
  for (int j = 0; j < mask.height; ++j)
    for (int i = 0; i < mask.width; ++i)
      if (target.inside(x + i, y + j)) target.at(x + i, y + j) = mask.at(i, j);
}

void composite(rgb_picture &picture, const colour_layer &layer, int x, int y) {
  for (int j = 0; j < layer.alpha.height; ++j)
    for (int i = 0; i < layer.alpha.width; ++i) {
      if (!picture.inside(x + i, y + j)) continue;
      rgb &under = picture.at(x + i, y + j);
      // A straight-alpha blend with alpha clamped to 0..1; the layer's colour must not be
      // premultiplied.
      under = mix(under, layer.colour.at(i, j), clamp01(layer.alpha.at(i, j)));
    }
}

void add_glow(rgb_picture &picture, const mask_grid &mask, rgb colour, int x, int y) {
  for (int j = 0; j < mask.height; ++j)
    for (int i = 0; i < mask.width; ++i)
      if (picture.inside(x + i, y + j)) picture.at(x + i, y + j) += colour * mask.at(i, j);
}
