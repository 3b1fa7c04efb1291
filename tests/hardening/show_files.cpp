// show_files.cpp: scene times come from the capture tool's frame log of the fast module, so that
// they follow the module and the scene script as they are.
#include "tests/hardening/show_files.h"

#include <fstream>
#include <map>
#include <sstream>

#include "tests/hardening/show_process.h"

namespace fs = std::filesystem;

const std::string sign_off = "Haldorn - Vimmelkoor...";

namespace {

// The first and last music time of each scene, and the show's end.
struct show_timing {
  std::map<int, std::pair<double, double>> scenes;
  double end = 0;
};

show_timing read_timing() {
  show_timing timing;
  const fs::path folder = show_folder("timing");
  launch how{ZELTO_CAPTURE, {"--no-video", "--log", "frames.log"}, folder, {}, {}, false, false};
  show_process capture(how);
  capture.wait(60);
  std::ifstream log(folder / "frames.log");
  std::string line;
  while (std::getline(log, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    long frame = 0;
    double time = 0;
    int position = 0, row = 0, scene = 0;
    fields >> frame >> time >> position >> row >> scene;
    auto [entry, added] = timing.scenes.try_emplace(scene, time, time);
    entry->second.second = time;
    timing.end = time;
  }
  fs::remove_all(folder);
  return timing;
}

const show_timing& timing() {
  static const show_timing measured = read_timing();
  return measured;
}

}  // namespace

fs::path built(const std::string& name) { return fs::path(ZELTO_DATA_DIR) / name; }

void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

fs::path show_folder(const std::string& name) {
  const fs::path folder = fresh_folder(name);
  fs::copy_file(built("zelto.dat"), folder / "zelto.dat");
  fs::copy_file(built("zeltomod-fast.s3m"), folder / "zeltomod.s3m");
  return folder;
}

double scene_middle(int scene) {
  const auto found = timing().scenes.find(scene);
  if (found == timing().scenes.end()) return -1;
  return (found->second.first + found->second.second) / 2;
}

double show_length() { return timing().end; }

double seconds_written(const fs::path& path) {
  std::error_code error;
  const auto bytes = fs::file_size(path, error);
  return error ? 0 : static_cast<double>(bytes) / (44100 * 4);
}
