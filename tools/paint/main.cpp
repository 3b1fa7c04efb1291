// zelto-paint: draws the show's data file. Usage: zelto-paint OUTPUT [--sheet DIRECTORY]
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "contact_sheet.h"
#include "data_file.h"
#include "scene_previews.h"

int main(int argc, char **argv) {
  std::string output, sheet;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // --sheet takes the next argument; a --sheet with nothing after it falls through to the usage
    // message.
    if (arg == "--sheet" && i + 1 < argc)
      sheet = argv[++i];
    else if (output.empty() && arg.rfind("--", 0) != 0)
      output = arg;
    else {
      std::fprintf(stderr, "usage: zelto-paint OUTPUT [--sheet DIRECTORY]\n");
      return 2;
    }
  }
  if (output.empty()) {
    std::fprintf(stderr, "usage: zelto-paint OUTPUT [--sheet DIRECTORY]\n");
    return 2;
  }
  try {
    const std::vector<data_chunk> chunks = paint_chunks(installed_fonts());
    const std::vector<std::uint8_t> bytes = join_chunks(chunks);
    std::ofstream file(output, std::ios::binary);
    file.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that failed to open also fails here, since the stream is then in a failed state; the
    // error leaves through the catch with exit code 1.
    if (!file.flush()) throw std::runtime_error("cannot write " + output);
    if (!sheet.empty()) {
      // The sheets are written only after the data file has been written, and create_directories
      // accepts a directory that already exists.
      std::filesystem::create_directories(sheet);
      write_contact_sheet(chunks, sheet);
      write_scene_previews(chunks, sheet);
    }
  } catch (const std::exception &e) {
    std::fprintf(stderr, "zelto-paint: %s\n", e.what());
    return 1;
  }
  return 0;
}
