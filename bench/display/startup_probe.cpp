// startup_probe.cpp: measures the time from the program's start to its first picture on the
// screen (the set-up screen is skipped when not run from a terminal), then ends the run.
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>

#include "display/page.h"

// The linker sends the program's calls of copy_page (by its mangled name) here.
extern "C" void __real__ZN5zelto9copy_pageEPKhPh(const uint8_t* source, uint8_t* destination);

// Taken before main runs, as close to the program's start as we can get.
static const auto program_start = std::chrono::steady_clock::now();

extern "C" void __wrap__ZN5zelto9copy_pageEPKhPh(const uint8_t* source, uint8_t* destination) {
  __real__ZN5zelto9copy_pageEPKhPh(source, destination);
  if (destination != zelto::screen) return;
  const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - program_start;
  std::fprintf(stderr, "start-up to the first picture: %.1f ms\n", elapsed.count());
  _exit(0);
}
