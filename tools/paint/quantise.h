// Fitting palette entries to true-colour renders (median cut, then k-means) and dithering the renders to them
// (Floyd-Steinberg error diffusion, serpentine).
#pragma once

#include <vector>

#include "grid.h"
#include "palette.h"

// The entries a picture may be drawn with: some keep the colours they already have, the rest are chosen.
struct entry_set {
  std::vector<int> fixed;
  std::vector<int> chosen;
};

// Entries first..last, all of them to be chosen.
std::vector<int> entry_range(int first, int last);

// Colours to fit, each with a weight: the pixels of one or more renders, binned to the DAC's 64 steps.
struct colour_samples {
  std::vector<float> weight_sums;
  std::vector<rgb> colour_sums;

  colour_samples();
  // Adds the pixels where `coverage` (if given) is at least one half, each counting `weight`.
  void add(const rgb_picture &picture, float weight = 1.0f, const mask_grid *coverage = nullptr);
};

// Sets the chosen entries of `palette` so that, with the fixed ones, they represent the samples well.
void choose_colours(dac_palette &palette, const entry_set &entries, const colour_samples &samples);

// Maps every pixel to one of the entries, diffusing each pixel's error to its neighbours (scaled by
// `strength`). Pixels where `opaque` (if given) is below one half are left at `clear` and take no error.
indexed_picture dither(const rgb_picture &picture, const dac_palette &palette, const entry_set &entries,
                       float strength = 1.0f, const mask_grid *opaque = nullptr, std::uint8_t clear = 0);

// A picture in palette form: the palette and the indices.
struct painted_picture {
  dac_palette palette;
  indexed_picture pixels;
};

// Chooses the palette's free entries for the picture alone, then dithers the picture to it.
painted_picture quantise(const rgb_picture &picture, const dac_palette &base, const entry_set &entries,
                         float strength = 1.0f);
