// Fitting palette entries to true-colour renders (median cut, then k-means) and dithering the renders to them
// (Floyd-Steinberg error diffusion, serpentine).
#pragma once

#include <vector>

#include "grid.h"
#include "palette.h"

// The entries a picture may be drawn with: some keep the colours they already have, the rest are chosen.
struct Entries {
  std::vector<int> fixed;
  std::vector<int> chosen;
};

// Entries first..last, all of them to be chosen.
std::vector<int> entry_range(int first, int last);

// Colours to fit, each with a weight: the pixels of one or more renders, binned to the DAC's 64 steps.
struct ColourSamples {
  std::vector<float> weight_sums;
  std::vector<Rgb> colour_sums;

  ColourSamples();
  // Adds the pixels where `coverage` (if given) is at least one half, each counting `weight`.
  void add(const Picture &picture, float weight = 1.0f, const Mask *coverage = nullptr);
};

// Sets the chosen entries of `palette` so that, with the fixed ones, they represent the samples well.
void choose_colours(Palette &palette, const Entries &entries, const ColourSamples &samples);

// Maps every pixel to one of the entries, diffusing each pixel's error to its neighbours (scaled by
// `strength`). Pixels where `opaque` (if given) is below one half are left at `clear` and take no error.
Indexed dither(const Picture &picture, const Palette &palette, const Entries &entries, float strength = 1.0f,
               const Mask *opaque = nullptr, std::uint8_t clear = 0);

// A picture in palette form: the palette and the indices.
struct Painted {
  Palette palette;
  Indexed pixels;
};

// Chooses the palette's free entries for the picture alone, then dithers the picture to it.
Painted quantise(const Picture &picture, const Palette &base, const Entries &entries, float strength = 1.0f);
