// sound_file.h: a WAV file of 16-bit stereo samples, written as they come (through libsndfile).
#pragma once

#include <cstdint>
#include <span>
#include <string>

struct sf_private_tag;

class sound_file {
 public:
  // Creates the file; throws std::runtime_error naming it and the cause.
  sound_file(const std::string& path, int rate);
  ~sound_file();
  sound_file(const sound_file&) = delete;
  sound_file& operator=(const sound_file&) = delete;

  // Appends interleaved stereo samples; throws std::runtime_error when they cannot be written.
  void write(std::span<const int16_t> samples);

  // Completes the header and closes; throws std::runtime_error when the file is not whole.
  void close();

 private:
  std::string path_;
  sf_private_tag* file_;  // libsndfile's SNDFILE
};
