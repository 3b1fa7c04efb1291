// sound_file.cpp: libsndfile does the WAV format; this keeps its errors in the capture's words.
#include "tools/capture/sound_file.h"

#include <sndfile.h>

#include <stdexcept>
#include <utility>

#include "tools/capture/frame_sampler.h"

namespace {

[[noreturn]] void fail(const std::string& path, const char* reason) {
  throw std::runtime_error("Cannot write the sound file " + path + ": " + reason);
}

}  // namespace

sound_file::sound_file(const std::string& path, int rate) : path_(path) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = sound_channels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  file_ = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file_ == nullptr) fail(path, sf_strerror(nullptr));
}

sound_file::~sound_file() {
  if (file_ != nullptr) sf_close(file_);
}

void sound_file::write(std::span<const int16_t> samples) {
  const auto frames = static_cast<sf_count_t>(samples.size() / sound_channels);
  if (sf_writef_short(file_, samples.data(), frames) != frames) fail(path_, sf_strerror(file_));
}

void sound_file::close() {
  // The header's sizes are written on closing: a failure there leaves the file unusable.
  const int error = sf_close(std::exchange(file_, nullptr));
  if (error != SF_ERR_NO_ERROR) fail(path_, sf_error_number(error));
}
