// progress_bar.cpp: the bar is drawn over itself with a carriage return.
#include "tools/capture/progress_bar.h"

#include <algorithm>
#include <cstdio>
#include <string>

progress_bar::progress_bar(int fps, bool shown) : fps_(fps), shown_(shown), start_(clock::now()) {}

void progress_bar::update(int64_t done, int64_t total) {
  const clock::time_point now = clock::now();
  // After the first draw, calls within 100 ms of the last draw show nothing.
  if (!shown_ || (drawn_ && now - last_draw_ < std::chrono::milliseconds(100))) return;
  last_draw_ = now;
  drawn_ = true;
  const double elapsed = std::chrono::duration<double>(now - start_).count();
  // Video seconds made per second of wall time: 300 frames at 30 fps in 5 s give 10 / 5 = 2.0x.
  const double speed = elapsed > 0 ? static_cast<double>(done) / fps_ / elapsed : 0;
  // An estimate below the frames done would overfill the bar, so it is raised to them.
  total = std::max(total, done);
  constexpr int width = 30;
  const int filled = total > 0 ? static_cast<int>(done * width / total) : 0;
  const std::string bar =
      std::string(static_cast<size_t>(filled), '#') + std::string(static_cast<size_t>(width - filled), '.');
  // Video seconds still to make divided by the speed, shown as minutes and seconds.
  const double left = speed > 0 ? static_cast<double>(total - done) / fps_ / speed : 0;
  std::fprintf(stderr, "\r[%s] %lld/%lld frames  %.1fx real time  %d:%02d left ", bar.c_str(),
               static_cast<long long>(done), static_cast<long long>(total), speed,
               static_cast<int>(left) / 60, static_cast<int>(left) % 60);
  std::fflush(stderr);
}

void progress_bar::finish() {
  if (drawn_) {
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
  }
  shown_ = false;
}
