// show_frames_png: plays the whole show headless (a steady scripted song) and writes frames as PNG files to
// look at: the first frame of every scene, every 120th frame, and every present that shows no new frame
// (the pictures, and palette changes between scenes).
// Usage: show_frames_png DATA_FILE OUTPUT_FOLDER
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "display/page.h"
#include "platform/headless/headless.h"
#include "show/demo_main.h"
#include "show/scene_progress.h"

using zelto::demo_main;
using zelto::page_height;
using zelto::page_size;
using zelto::page_width;
using zelto::script;
using zelto::show_files;

namespace {

// Writes the screen at twice its size, each 6-bit DAC value expanded to 8 bits.
bool write_png(const std::filesystem::path& path, const uint8_t* shown, const uint8_t* dac) {
  constexpr int scale = 2;
  std::vector<uint8_t> rgb(static_cast<size_t>(page_size * scale * scale * 3));
  for (int y = 0; y < page_height * scale; ++y)
    for (int x = 0; x < page_width * scale; ++x) {
      const uint8_t* entry = dac + shown[(y / scale) * page_width + x / scale] * 3;
      uint8_t* out = &rgb[static_cast<size_t>((y * page_width * scale + x) * 3)];
      for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>((entry[c] & 63) << 2 | (entry[c] & 63) >> 4);
    }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = page_width * scale;
  image.height = page_height * scale;
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: show_frames_png DATA_FILE OUTPUT_FOLDER\n", stderr);
    return 2;
  }
  const std::filesystem::path folder = argv[2];
  std::filesystem::create_directories(folder);
  headless_reset();
  headless_script_music(headless_regular_song(21, 120'000'000));
  int16_t last_scene = 0;
  int32_t last_frame = 0;
  int written = 0;
  headless_observe([&](const headless_event& event) {
    const auto* shown = std::get_if<frame_shown>(&event);
    if (shown == nullptr) return;
    const bool new_frame = script.frames_drawn != last_frame;
    last_frame = script.frames_drawn;
    const bool first_of_scene = new_frame && script.current_scene != last_scene;
    if (new_frame) last_scene = script.current_scene;
    if (new_frame && !first_of_scene && script.frames_drawn % 120 != 0) return;
    char name[80];
    std::snprintf(name, sizeof name, "%03d-t%07lld-scene%d-frame%04d%s.png", written,
                  static_cast<long long>(shown->time_ns / 1'000'000), script.current_scene,
                  script.frames_drawn, new_frame ? "" : "-between");
    if (write_png(folder / name, shown->screen, shown->dac)) ++written;
  });
  const int status = demo_main(show_files{argv[1], "zeltomod.s3m"});
  std::printf("\n%d PNG files in %s\n", written, folder.c_str());
  return status;
}
