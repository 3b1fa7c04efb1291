// Operations on coverage masks and layers: distances, blur, supersampling and compositing.
#pragma once

#include "grid.h"

// A render with its coverage, colour not premultiplied.
struct colour_layer {
  rgb_picture colour;
  mask_grid alpha;
};

// Euclidean distance from each pixel to the nearest pixel on the other side of the one-half coverage line:
// inside the mask when `inside` is true (0 outside it), else outside the mask (0 inside it).
mask_grid distance_field(const mask_grid &mask, bool inside);

// Three box passes of the given radius, close to a Gaussian; edges are clamped.
mask_grid blur(const mask_grid &mask, int radius);

// Averages factor x factor blocks; a layer is averaged with its colours weighted by coverage.
mask_grid shrink(const mask_grid &mask, int factor);
rgb_picture shrink(const rgb_picture &picture, int factor);
colour_layer shrink(const colour_layer &layer, int factor);

// The mask on a larger empty one, with `border` clear pixels on every side.
mask_grid pad(const mask_grid &mask, int border);

// Copies `mask` into `target` with its top left at (x, y), clipped to the target.
void paste(mask_grid &target, const mask_grid &mask, int x, int y);

// Paints the layer over the picture with its top left at (x, y), clipped to the picture.
void composite(rgb_picture &picture, const colour_layer &layer, int x, int y);
// Adds colour times the mask's coverage (a glow) with its top left at (x, y).
void add_glow(rgb_picture &picture, const mask_grid &mask, rgb colour, int x, int y);
