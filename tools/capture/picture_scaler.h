// picture_scaler.h: the 320 x 200 picture at the video's size: the 4:3 shape it had on a monitor,
// as large as fits, centred, pixels repeated (nearest neighbour), black bars where the size is wider
// or taller than 4:3.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class picture_scaler {
 public:
  picture_scaler(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  // The picture fills the whole frame: there are no bars.
  bool fills_frame() const;

  // Writes width * height RGB triples, row by row, of the page shown through the DAC.
  void to_rgb(const uint8_t* screen, const uint8_t* dac, uint8_t* rgb) const;

  // Writes width * height palette indices, row by row (bars, if any, as index 0).
  void to_indices(const uint8_t* screen, uint8_t* indices) const;

 private:
  // Fills the frame with `pixel(index)` for each page pixel shown, and `bar` in the bars.
  template <typename Pixel, typename Colour>
  void scale(const uint8_t* screen, Pixel* out, Colour pixel, Pixel bar) const;

  int width_;
  int height_;
  std::vector<int> source_x_;  // for each output column, the page column shown, or -1 in a bar
  std::vector<int> source_y_;  // for each output row, the page row shown, or -1 in a bar
};

// The 256 DAC entries as 8-bit RGB triples, each 6-bit intensity widened as the window widens it.
std::array<uint8_t, 768> dac_colours(const uint8_t* dac);
