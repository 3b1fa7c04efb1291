// Chunky bevelled lettering: a face filled with a vertical gradient, a lit bevel round its edges, a dark
// outline round the letters.
#pragma once

#include <functional>

#include "mask_ops.h"

struct bevel_style {
  float bevel = 4.0f;              // width of the sloping edge, in mask pixels
  float outline = 2.0f;            // width of the dark outline outside the letters
  rgb outline_colour;              // colour of that outline
  std::function<rgb(float)> fill;  // face colour by height in the ink, 0 at the top to 1 at the bottom
  rgb shine = {1.0f, 1.0f, 1.0f};  // colour of the specular highlight on the bevel
  float shine_strength = 0.8f;     // how strong that highlight is
};

// Shades the letters of a coverage mask (leave room for the outline round it). The light comes from the
// upper left, in front of the page.
colour_layer bevel_letters(const mask_grid &letters, const bevel_style &style);
