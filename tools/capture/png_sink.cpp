// png_sink.cpp: pictures through libpng's simplified interface, tuned for speed over size. A frame
// that repeats the one before (a held picture) is a second link to the same file.
#include "tools/capture/png_sink.h"

#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "tools/capture/file_error.h"
#include "tools/capture/output_file.h"

namespace fs = std::filesystem;

// Encodes with libpng's simplified writer; on any failure the partial file is removed and the
// first cause found is thrown.
void write_png(const std::string& path, const png_picture& picture) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw_file_error("Cannot write the picture", path);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  // With a palette the pixels are one index each and all 256 palette entries are stored; without
  // one, they are three bytes each.
  image.format = picture.palette != nullptr ? PNG_FORMAT_RGB_COLORMAP : PNG_FORMAT_RGB;
  image.flags = PNG_IMAGE_FLAG_FAST;
  image.colormap_entries = picture.palette != nullptr ? 256 : 0;
  const bool encoded = png_image_write_to_stdio(&image, file, 0, picture.pixels, 0, picture.palette) != 0;
  const bool flushed = std::fflush(file) == 0 && std::ferror(file) == 0;
  // Saved before fclose, which may set errno itself, so a failed flush is reported by its own
  // cause.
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
    : frame_sink(width, height), folder_(followed_path(folder)) {
  std::error_code error;
  // The error_code overloads keep a failed look from throwing; these checks let the final rename
  // take the place of an empty folder only.
  if (fs::exists(folder_, error) && !fs::is_directory(folder_, error))
    throw std::runtime_error("The output folder " + folder +
                             " exists and is not a folder: name a new folder");
  if (fs::exists(folder_, error) && !fs::is_empty(folder_, error))
    throw std::runtime_error("The output folder " + folder +
                             " exists and is not empty: name a new or empty folder");
  partial_ = make_temporary_folder(folder_, "Cannot create the output folder");
  sound_ = std::make_unique<sound_file>((fs::path(partial_) / "sound.wav").string(), rate);
}

png_sink::~png_sink() { abandon(); }

void png_sink::write(const video_frame& frame) {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%06lld.png", static_cast<long long>(frame.number));
  const std::string path = (fs::path(partial_) / name).string();
  // When linking fails the picture is written anew, so a repeated frame still gets its own file.
  if (!(repeats_last(frame) && link(last_file_.c_str(), path.c_str()) == 0)) {
    // Bars would be index 0, whatever colour that entry holds, so pictures with bars go as RGB
    // with black bars.
    if (scaler.fills_frame()) {
      const std::array<uint8_t, 768> palette = dac_colours(frame.picture.dac.data());
      write_png(path, {scaler.width(), scaler.height(), indexed_picture(frame), palette.data()});
    } else {
      write_png(path, {scaler.width(), scaler.height(), rgb_picture(frame), nullptr});
    }
  }
  // Set after a link too, so each frame of a long hold links to the same file.
  last_file_ = path;
  sound_->write(frame.sound);
  took(frame);
}

void png_sink::finish() {
  // Closed first so the WAV header is complete before the folder takes its name; the reset keeps
  // abandon from closing it twice.
  sound_->close();
  sound_.reset();
  give_usual_folder_mode(partial_);
  // Renaming takes the place of an empty folder of that name, and of nothing else.
  if (std::rename(partial_.c_str(), folder_.c_str()) != 0)
    throw_file_error("Cannot rename " + partial_ + " to", folder_);
  // Cleared so that abandon, run by the destructor, removes nothing once the folder has its name.
  partial_.clear();
}

void png_sink::abandon() noexcept {
  sound_.reset();
  std::error_code error;
  if (!partial_.empty()) fs::remove_all(partial_, error);
  partial_.clear();
}
