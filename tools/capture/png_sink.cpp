// png_sink.cpp: pictures through libpng's simplified interface, tuned for speed over size.
#include "tools/capture/png_sink.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "tools/capture/file_error.h"

namespace fs = std::filesystem;

void write_png(const std::string& path, const uint8_t* rgb, int width, int height) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw_file_error("Cannot write the picture", path);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  image.flags = PNG_IMAGE_FLAG_FAST;
  const bool encoded = png_image_write_to_stdio(&image, file, 0, rgb, 0, nullptr) != 0;
  const bool flushed = std::fflush(file) == 0 && std::ferror(file) == 0;
  const int saved_errno = errno;
  const bool closed = std::fclose(file) == 0;
  if (encoded && flushed && closed) return;
  std::remove(path.c_str());
  if (!flushed) errno = saved_errno;
  // A failing write (a full disk) shows in the stream; anything else is libpng's own complaint.
  if (!encoded && flushed)
    throw std::runtime_error("Cannot write the picture " + path + ": " + image.message);
  throw_file_error("Cannot write the picture", path);
}

png_sink::png_sink(const std::string& folder, int width, int height, int rate)
    : folder_(folder), partial_(partial_name(folder)), width_(width), height_(height) {
  std::error_code error;
  if (fs::exists(folder, error) && !(fs::is_directory(folder, error) && fs::is_empty(folder, error)))
    throw std::runtime_error("The output folder " + folder +
                             " exists and is not empty: name a new or empty folder");
  // A leftover of an interrupted capture carries our partial name and is replaced.
  fs::remove_all(partial_, error);
  if (!fs::create_directory(partial_, error))
    throw std::runtime_error("Cannot create the output folder " + partial_ + ": " + error.message());
  sound_ = std::make_unique<sound_file>((fs::path(partial_) / "sound.wav").string(), rate);
}

png_sink::~png_sink() { abandon(); }

void png_sink::write(int64_t number, const uint8_t* rgb, std::span<const int16_t> sound) {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%06lld.png", static_cast<long long>(number));
  write_png((fs::path(partial_) / name).string(), rgb, width_, height_);
  sound_->write(sound);
}

void png_sink::finish() {
  sound_->close();
  sound_.reset();
  std::error_code error;
  // An empty folder of that name may stand where the finished one goes.
  if (fs::exists(folder_, error)) fs::remove(folder_, error);
  fs::rename(partial_, folder_, error);
  if (error)
    throw std::runtime_error("Cannot rename " + partial_ + " to " + folder_ + ": " + error.message());
}

void png_sink::abandon() noexcept {
  sound_.reset();
  std::error_code error;
  fs::remove_all(partial_, error);
}
