// png_sink.h: a folder of PNG pictures, one a frame ("frame-000123.png", by video frame number),
// and the sound in "sound.wav" beside them.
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

  void write(int64_t number, const uint8_t* rgb, std::span<const int16_t> sound) override;
  void finish() override;
  void abandon() noexcept override;

 private:
  std::string folder_;
  std::string partial_;
  int width_;
  int height_;
  std::unique_ptr<sound_file> sound_;
};

// Writes width * height RGB triples as a PNG file; throws std::runtime_error naming the file.
void write_png(const std::string& path, const uint8_t* rgb, int width, int height);
