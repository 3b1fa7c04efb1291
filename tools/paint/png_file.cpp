// PNG output through libpng's simplified API.
#include "png_file.h"

#include <png.h>

#include <stdexcept>

// Pixels start black: every byte is zero and the buffer holds three bytes per pixel, row after
// row.
rgb_image::rgb_image(int w, int h) : width(w), height(h), bytes(static_cast<std::size_t>(w * h * 3), 0) {}

void rgb_image::set(int x, int y, dac_colour colour) {
  // Maps the DAC's 0..63 onto 0..255 with rounding: 63 gives (16065 + 31) / 63 = 255, and 32 gives
  // 8191 / 63 = 130.
  const auto widen = [](std::uint8_t v) { return static_cast<std::uint8_t>((v * 255 + 31) / 63); };
  std::uint8_t *p = &bytes[static_cast<std::size_t>((y * width + x) * 3)];
  p[0] = widen(colour.r);
  p[1] = widen(colour.g);
  p[2] = widen(colour.b);
}

static void write_pixels(const std::string &path, int width, int height, png_uint_32 format,
                         const std::vector<std::uint8_t> &bytes) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(width);
  png.height = static_cast<png_uint_32>(height);
  png.format = format;
  // A row stride of 0 tells libpng's simplified API that the rows are packed back to back; on
  // failure the message it leaves in the image is added to the exception.
  if (!png_image_write_to_file(&png, path.c_str(), 0, bytes.data(), 0, nullptr))
    throw std::runtime_error("cannot write " + path + ": " + png.message);
}

void write_png(const std::string &path, const rgb_image &image, int scale) {
  const int w = image.width * scale, h = image.height * scale;
  std::vector<std::uint8_t> big(static_cast<std::size_t>(w * h * 3));
  // Nearest-neighbour enlargement: output pixel (x, y) copies source (x / scale, y / scale), so at
  // scale 2 output column 5 reads source column 2.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c)
        big[static_cast<std::size_t>((y * w + x) * 3 + c)] =
            image.bytes[static_cast<std::size_t>(((y / scale) * image.width + x / scale) * 3 + c)];
  write_pixels(path, w, h, PNG_FORMAT_RGB, big);
}

// `bytes` must hold width * height * 4 bytes.
void write_rgba_png(const std::string &path, int width, int height, const std::vector<std::uint8_t> &bytes) {
  write_pixels(path, width, height, PNG_FORMAT_RGBA, bytes);
}
