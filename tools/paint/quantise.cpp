// Palette fitting and error-diffusion dithering.
#include "quantise.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <tuple>

namespace {

// Colours are compared with green counting most and blue least, roughly as the eye weighs them.
float distance(rgb a, rgb b) {
  const rgb d = a - b;
  // Squared differences without a square root: callers only compare distances, and the order is
  // the same.
  return 3.0f * d.r * d.r + 4.0f * d.g * d.g + 2.0f * d.b * d.b;
}

// Axis 0 is red, 1 green, anything else blue.
float channel(rgb c, int axis) { return axis == 0 ? c.r : axis == 1 ? c.g : c.b; }

// One occupied bin: the mean colour of what fell into it and its total weight.
struct colour_point {
  rgb colour;
  float weight;
};

// Packs the three 6-bit DAC steps into an index below 64 * 64 * 64: (1, 2, 3) gives 4096 + 128 + 3
// = 4227.
std::size_t bin_of(rgb c) {
  const dac_colour d = to_dac(c);
  return static_cast<std::size_t>(d.r) << 12 | static_cast<std::size_t>(d.g) << 6 | d.b;
}

std::vector<colour_point> points_of(const colour_samples &samples) {
  std::vector<colour_point> points;
  for (std::size_t i = 0; i < samples.weight_sums.size(); ++i) {
    const float w = samples.weight_sums[i];
    // Empty bins are skipped; the colour is the bin's weighted mean.
    if (w > 0.0f) points.push_back({samples.colour_sums[i] * (1.0f / w), w});
  }
  return points;
}

std::size_t nearest(const std::vector<rgb> &colours, rgb c) {
  std::size_t best = 0;
  float best_distance = std::numeric_limits<float>::max();
  for (std::size_t j = 0; j < colours.size(); ++j) {
    const float d = distance(colours[j], c);
    // The strict comparison keeps the earlier colour on a tie, so fixed entries win ties against
    // chosen ones.
    if (d < best_distance) {
      best_distance = d;
      best = j;
    }
  }
  return best;
}

// A box of median cut: a range of points, the weighted spread inside it and the axis it is widest on.
struct colour_box {
  std::size_t begin;
  std::size_t end;
  float spread;
  int axis;
};

// Returns the box's per-channel weighted variance times its weight, with the same 3, 4, 2
// weighting as `distance`, so a box that is both wide and heavily populated is split first; on a
// tie the earliest axis is taken.
colour_box measure(const std::vector<colour_point> &points, std::size_t begin, std::size_t end) {
  float w = 0.0f;
  rgb sum, square_sum;
  for (std::size_t i = begin; i < end; ++i) {
    const colour_point &p = points[i];
    w += p.weight;
    sum += p.colour * p.weight;
    square_sum += p.colour * p.colour * p.weight;
  }
  const rgb mean = sum * (1.0f / w);
  const rgb variance = square_sum * (1.0f / w) - mean * mean;
  const float spread[3] = {3.0f * variance.r * w, 4.0f * variance.g * w, 2.0f * variance.b * w};
  const int axis = static_cast<int>(std::max_element(spread, spread + 3) - spread);
  return {begin, end, spread[0] + spread[1] + spread[2], axis};
}

rgb mean_of(const std::vector<colour_point> &points, const colour_box &box) {
  float w = 0.0f;
  rgb sum;
  for (std::size_t i = box.begin; i < box.end; ++i) {
    w += points[i].weight;
    sum += points[i].colour * points[i].weight;
  }
  return sum * (1.0f / w);
}

// Splits the widest box at its weighted median until there are `count` boxes (or no box can be split).
std::vector<rgb> median_cut(std::vector<colour_point> points, std::size_t count) {
  std::vector<colour_box> boxes{measure(points, 0, points.size())};
  while (boxes.size() < count) {
    auto widest = boxes.end();
    for (auto it = boxes.begin(); it != boxes.end(); ++it)
      if (it->end - it->begin >= 2 && (widest == boxes.end() || it->spread > widest->spread)) widest = it;
    if (widest == boxes.end()) break;
    const colour_box box = *widest;
    std::sort(points.begin() + static_cast<std::ptrdiff_t>(box.begin),
              points.begin() + static_cast<std::ptrdiff_t>(box.end),
              [&](const colour_point &a, const colour_point &b) {
                const float ka = channel(a.colour, box.axis), kb = channel(b.colour, box.axis);
                if (ka != kb) return ka < kb;
                // Equal keys are ordered by bin, so the order does not depend on how std::sort
                // places equal elements.
                return bin_of(a.colour) < bin_of(b.colour);
              });
    float half = 0.0f;
    for (std::size_t i = box.begin; i < box.end; ++i) half += points[i].weight * 0.5f;
    // Walks until the running weight reaches half the box, but keeps the split between begin + 1
    // and end - 1 so each half gets a point; weights 1, 1, 1, 1 give half = 2 and a split after
    // two points.
    std::size_t split = box.begin + 1;
    for (float w = points[box.begin].weight; split < box.end - 1 && w < half; ++split)
      w += points[split].weight;
    *widest = measure(points, box.begin, split);
    boxes.push_back(measure(points, split, box.end));
  }
  // One mean per box; there are fewer than `count` when the points run out.
  std::vector<rgb> means;
  for (const colour_box &box : boxes) means.push_back(mean_of(points, box));
  return means;
}

// Lloyd's k-means: the first `fixed` centres stay put; a centre that wins no point moves to the point that
// is worst served.
void refine(std::vector<rgb> &centres, std::size_t fixed, const std::vector<colour_point> &points,
            int rounds) {
  for (int round = 0; round < rounds; ++round) {
    std::vector<rgb> sums(centres.size());
    std::vector<float> weights(centres.size(), 0.0f);
    std::vector<std::pair<float, std::size_t>> worst;
    for (std::size_t i = 0; i < points.size(); ++i) {
      // Fixed centres take part in the assignment, so they draw points away from the chosen
      // colours, but the loop below never moves them.
      const std::size_t j = nearest(centres, points[i].colour);
      sums[j] += points[i].colour * points[i].weight;
      weights[j] += points[i].weight;
      worst.emplace_back(distance(centres[j], points[i].colour) * points[i].weight, i);
    }
    // Worst weighted error first, ties by point index, so the relocation is repeatable.
    std::sort(worst.begin(), worst.end(), [](const auto &a, const auto &b) {
      return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::size_t next_worst = 0;
    for (std::size_t j = fixed; j < centres.size(); ++j) {
      if (weights[j] > 0.0f)
        centres[j] = sums[j] * (1.0f / weights[j]);
      else if (next_worst < worst.size())
        centres[j] = points[worst[next_worst++].second].colour;
    }
  }
}

}  // namespace

// Inclusive at both ends; with first > last the list is empty.
std::vector<int> entry_range(int first, int last) {
  std::vector<int> entries;
  for (int i = first; i <= last; ++i) entries.push_back(i);
  return entries;
}

colour_samples::colour_samples() : weight_sums(64 * 64 * 64, 0.0f), colour_sums(64 * 64 * 64) {}

void colour_samples::add(const rgb_picture &picture, float weight, const mask_grid *coverage) {
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    // The coverage mask is indexed like the picture's pixels, so it must have the same size.
    if (coverage && coverage->pixels[i] < 0.5f) continue;
    // Clamping before binning makes an overbright pixel count as its clamped colour.
    const rgb c = clamp01(picture.pixels[i]);
    const std::size_t bin = bin_of(c);
    weight_sums[bin] += weight;
    colour_sums[bin] += c * weight;
  }
}

void choose_colours(dac_palette &palette, const entry_set &entries, const colour_samples &samples) {
  const std::vector<colour_point> points = points_of(samples);
  std::vector<rgb> centres;
  for (int e : entries.fixed) centres.push_back(to_rgb(palette[static_cast<std::size_t>(e)]));
  std::vector<rgb> seeds = median_cut(points, entries.chosen.size());
  while (seeds.size() < entries.chosen.size()) seeds.push_back(seeds.empty() ? rgb{} : seeds.back());
  centres.insert(centres.end(), seeds.begin(), seeds.end());
  refine(centres, entries.fixed.size(), points, 8);
  // Dark to bright, as a palette is laid out by hand.
  std::vector<dac_colour> chosen;
  for (std::size_t k = entries.fixed.size(); k < centres.size(); ++k) chosen.push_back(to_dac(centres[k]));
  std::sort(chosen.begin(), chosen.end(), [](dac_colour a, dac_colour b) {
    // Brightness weighted 3, 4, 2 like `distance`: (10, 0, 0) scores 30 and sorts before (0, 8, 0)
    // at 32.
    const int la = 3 * a.r + 4 * a.g + 2 * a.b, lb = 3 * b.r + 4 * b.g + 2 * b.b;
    if (la != lb) return la < lb;
    return std::tie(a.r, a.g, a.b) < std::tie(b.r, b.g, b.b);
  });
  // The k-th darkest colour goes to the k-th listed entry, so the order of `entries.chosen` sets
  // the palette layout.
  for (std::size_t k = 0; k < chosen.size(); ++k)
    palette[static_cast<std::size_t>(entries.chosen[k])] = chosen[k];
}

indexed_picture dither(const rgb_picture &picture, const dac_palette &palette, const entry_set &entries,
                       float strength, const mask_grid *opaque, std::uint8_t clear) {
  // `nearest` returns a position in `usable`, which maps it back to a palette entry.
  std::vector<int> usable = entries.fixed;
  usable.insert(usable.end(), entries.chosen.begin(), entries.chosen.end());
  std::vector<rgb> colours;
  for (int e : usable) colours.push_back(to_rgb(palette[static_cast<std::size_t>(e)]));

  indexed_picture out(picture.width, picture.height, clear);
  // Errors for this row and the next, with one spare column on each side.
  std::vector<rgb> here(static_cast<std::size_t>(picture.width + 2)), below(here.size());
  for (int y = 0; y < picture.height; ++y) {
    // Serpentine: even rows run left to right, odd rows right to left, and `step` mirrors the
    // neighbour offsets with them.
    const int step = y % 2 == 0 ? 1 : -1;
    for (int n = 0; n < picture.width; ++n) {
      const int x = step > 0 ? n : picture.width - 1 - n;
      // Skipped pixels keep `clear`, and any error already gathered at their position is dropped.
      if (opaque && opaque->at(x, y) < 0.5f) continue;
      const std::size_t c = static_cast<std::size_t>(x + 1);
      // Clamping the target keeps gathered error from growing past the colour range.
      const rgb target = clamp01(picture.at(x, y) + here[c]);
      const std::size_t best = nearest(colours, target);
      out.at(x, y) = static_cast<std::uint8_t>(usable[best]);
      // The Floyd-Steinberg shares are 7, 3, 5 and 1 sixteenths. With strength 0.8, a red error of
      // 0.1 sends 0.035 to the next pixel in the row.
      const rgb error = (target - colours[best]) * strength;
      here[c + static_cast<std::size_t>(step)] += error * (7.0f / 16.0f);
      // When step is -1, size_t(-1) wraps, so the unsigned addition lands on c + 1 as intended.
      below[c - static_cast<std::size_t>(step)] += error * (3.0f / 16.0f);
      below[c] += error * (5.0f / 16.0f);
      below[c + static_cast<std::size_t>(step)] += error * (1.0f / 16.0f);
    }
    // The next row's errors become current, and the emptied buffer is cleared for the row after.
    here.swap(below);
    std::fill(below.begin(), below.end(), rgb{});
  }
  return out;
}

painted_picture quantise(const rgb_picture &picture, const dac_palette &base, const entry_set &entries,
                         float strength) {
  // The palette starts as `base`, so the fixed entries keep their colours and only the chosen ones
  // are fitted.
  painted_picture out{base, {}};
  colour_samples samples;
  samples.add(picture);
  choose_colours(out.palette, entries, samples);
  out.pixels = dither(picture, out.palette, entries, strength);
  return out;
}
