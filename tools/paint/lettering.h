// Lines of text rendered by FreeType into coverage masks.
#pragma once

#include <string>

#include "grid.h"

// Renders `text` in the font file at `pixel_height` pixels per em, stretched horizontally by `x_scale`, with
// `tracking` extra pixels between letters. The mask is tight around the ink with `margin` clear pixels on
// every side.
mask_grid render_text(const std::string &font_file, const std::string &text, int pixel_height,
                      float x_scale = 1.0f, int tracking = 0, int margin = 0);

// Renders `text` with its ink `height` pixels tall, stretched or squeezed horizontally to `width` pixels.
mask_grid render_text_to_box(const std::string &font_file, const std::string &text, int width, int height,
                             int tracking = 0);
