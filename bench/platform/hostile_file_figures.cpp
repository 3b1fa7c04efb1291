// hostile_file_figures.cpp: prints what two hostile files cost before the show starts: the fast
// module with its pattern count set to 65535 (how long the module player takes to refuse it), and a
// 2 GiB sparse settings file (how long it takes to be ignored, and how much memory that takes).
// Run from the folder that holds zeltomod-fast.s3m (build/bin), or name the module.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sdl/settings_file.h"
#include "platform/xmp/module_player.h"

using zelto::xmp::module_player;

namespace {

namespace fs = std::filesystem;

// Where the S3M header holds the number of patterns.
constexpr size_t pattern_count_at = 0x24;

double peak_memory_mb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

template <typename Work>
double seconds_of(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path module = argc > 1 ? argv[1] : "zeltomod-fast.s3m";
  std::ifstream in(module, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < pattern_count_at + 2) {
    std::fprintf(stderr, "hostile_file_figures: cannot read the module %s\n", module.c_str());
    return 1;
  }
  bytes[pattern_count_at] = bytes[pattern_count_at + 1] = static_cast<char>(0xFF);
  const fs::path damaged = fs::temp_directory_path() / "zelto-pattern-count-65535.s3m";
  std::ofstream(damaged, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  std::string refusal;
  const double judged = seconds_of([&] {
    module_player player;
    refusal = player.load(damaged.c_str());
  });
  fs::remove(damaged);
  std::printf("module with 65535 patterns  refused in %.1f ms: %s\n", judged * 1000, refusal.c_str());

  const fs::path sparse = fs::temp_directory_path() / "zelto-sparse-settings.conf";
  { std::ofstream create(sparse); }
  fs::resize_file(sparse, uintmax_t{2} << 30);
  const double memory_before = peak_memory_mb();
  bool ignored = false;
  const double read = seconds_of([&] { ignored = !read_settings_file(sparse).has_value(); });
  fs::remove(sparse);
  std::printf("2 GiB sparse settings file  %s in %.2f ms, peak memory %.1f MB (%.1f MB before)\n",
              ignored ? "ignored" : "read", read * 1000, peak_memory_mb(), memory_before);
  return 0;
}
