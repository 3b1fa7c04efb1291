// picture_scaler.h: the 320 x 200 picture at the video's size: the 4:3 shape it had on a monitor,
// as large as fits, centred, pixels repeated (nearest neighbour), black bars where the size is wider
// or taller than 4:3.
#pragma once

#include <cstdint>
#include <vector>

class picture_scaler {
 public:
  picture_scaler(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  // Writes width * height RGB triples, row by row, of the page shown through the DAC.
  void to_rgb(const uint8_t* screen, const uint8_t* dac, uint8_t* rgb) const;

 private:
  int width_;
  int height_;
  std::vector<int> source_x_;  // for each output column, the page column shown, or -1 in a bar
  std::vector<int> source_y_;  // for each output row, the page row shown, or -1 in a bar
};
