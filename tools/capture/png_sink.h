// png_sink.h: a folder of PNG pictures, one a frame ("frame-000123.png", by video frame number),
// and the sound in "sound.wav" beside them. A picture that fills the frame is stored with its
// palette (exact: the show never has more than 256 colours); one with bars as RGB.
#pragma once

#include <memory>
#include <string>

#include "tools/capture/frame_sink.h"
#include "tools/capture/sound_file.h"

class png_sink : public frame_sink {
 public:
  // The folder must be new or empty. Throws std::runtime_error when it cannot be made.
  png_sink(const std::string& folder, int width, int height, int rate);
  ~png_sink() override;

  void write(const video_frame& frame) override;
  void finish() override;
  void abandon() noexcept override;

 private:
  std::string folder_;     // links followed
  std::string partial_;    // the folder being filled, this run's own; empty once it has its name
  std::string last_file_;  // the picture written last
  std::unique_ptr<sound_file> sound_;
};

// The pixels of one picture: RGB triples, or palette indices with 256 RGB palette entries.
struct png_picture {
  int width;
  int height;
  const uint8_t* pixels;
  const uint8_t* palette;  // nullptr for RGB pixels
};

// Writes a PNG file; throws std::runtime_error naming the file and the cause.
void write_png(const std::string& path, const png_picture& picture);
