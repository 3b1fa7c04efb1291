// huge_module_figures.cpp: prints how long the module player takes to load a module followed by
// zeros to a size of 1 GiB (a sparse file), how many bytes it reads, and how much the process's
// peak memory grows. The module is the one given, or the show's own in the current folder.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/xmp/module_player.h"
#include "tests/platform/read_bytes.h"

using zelto::xmp::module_player;

namespace {

namespace fs = std::filesystem;

int64_t peak_memory_kib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path module = argc > 1 ? argv[1] : "zeltomod.s3m";
  const fs::path huge = fs::temp_directory_path() / "zelto-huge-module.s3m";
  std::error_code error;
  fs::copy_file(module, huge, fs::copy_options::overwrite_existing, error);
  if (error) {
    std::fprintf(stderr, "huge_module_figures: cannot copy %s: %s\n", module.c_str(),
                 error.message().c_str());
    return 1;
  }
  fs::resize_file(huge, int64_t{1} << 30);

  const int64_t memory_before = peak_memory_kib();
  const int64_t read_before = bytes_read_so_far();
  const auto start = std::chrono::steady_clock::now();
  module_player player;
  const std::string refusal = player.load(huge.c_str());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const int64_t read = bytes_read_so_far() - read_before;
  fs::remove(huge);
  if (!refusal.empty()) {
    std::fprintf(stderr, "huge_module_figures: %s\n", refusal.c_str());
    return 1;
  }
  std::printf("module of %lld bytes followed by zeros to 1 GiB\n",
              static_cast<long long>(fs::file_size(module)));
  std::printf("load time          %.4f s\n", seconds);
  std::printf("bytes read         %lld\n", static_cast<long long>(read));
  std::printf("peak memory growth %.1f MB (peak %.1f MB)\n",
              static_cast<double>(peak_memory_kib() - memory_before) / 1024,
              static_cast<double>(peak_memory_kib()) / 1024);
  return 0;
}
