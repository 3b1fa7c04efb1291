// Operations on coverage masks and layers: distances, blur, supersampling and compositing.
#pragma once

#include "grid.h"

// A render with its coverage, colour not premultiplied.
struct Layer {
  Picture colour;
  Mask alpha;
};

// Euclidean distance from each pixel to the nearest pixel on the other side of the one-half coverage line:
// inside the mask when `inside` is true (0 outside it), else outside the mask (0 inside it).
Mask distance_field(const Mask &mask, bool inside);

// Three box passes of the given radius, close to a Gaussian; edges are clamped.
Mask blur(const Mask &mask, int radius);

// Averages factor x factor blocks; a layer is averaged with its colours weighted by coverage.
Mask shrink(const Mask &mask, int factor);
Picture shrink(const Picture &picture, int factor);
Layer shrink(const Layer &layer, int factor);

// The mask on a larger empty one, with `border` clear pixels on every side.
Mask pad(const Mask &mask, int border);

// Copies `mask` into `target` with its top left at (x, y), clipped to the target.
void paste(Mask &target, const Mask &mask, int x, int y);

// Paints the layer over the picture with its top left at (x, y), clipped to the picture.
void composite(Picture &picture, const Layer &layer, int x, int y);
// Adds colour times the mask's coverage (a glow) with its top left at (x, y).
void add_glow(Picture &picture, const Mask &mask, Rgb colour, int x, int y);
