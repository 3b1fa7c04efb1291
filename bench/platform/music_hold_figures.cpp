// music_hold_figures.cpp: prints what a hold on the music costs and how closely the reported
// row follows the sound: processor use during a 5-second wait as the show waits (a reading,
// then a block until the next row or 1 ms), and the delay from the moment a row's first sample
// is played (on the output's sample clock) to the moment the waiting thread sees that row.
// Each with the wait's safety time-out at 1 ms and at 20 ms.
// Runs once silently ("No Sound") and once on SDL's audio device (SDL_AUDIODRIVER picks it).
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/music.h"
#include "platform/sdl/heard_clock.h"
#include "platform/sdl/show_clock.h"
#include "platform/sdl/sdl_state.h"
#include "tests/platform/s3m_writer.h"

namespace {

constexpr int64_t hold_ns = 5'000'000'000;

double cpu_seconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void hold(const char* label, bool silent, int64_t reading_interval_ns, const std::string& module_path) {
  music_set_defaults();
  zelto::sdl::state().kit.settings().no_sound = silent;
  music_init();
  music_module* module = music_load_module(module_path.c_str());
  music_play_module(module, 0);

  std::vector<double> delays_ms;
  const double process_before = cpu_seconds(RUSAGE_SELF);
  const double thread_before = cpu_seconds(RUSAGE_THREAD);
  const int64_t start = steady_now_ns();
  music_info* info = nullptr;
  music_get_info(&info);
  music_info last = *info;
  // As the show's wait does, for a position the song never reaches within the hold.
  while (steady_now_ns() - start < hold_ns) {
    music_get_info(&info);
    if (info->music_position >= 99) break;
    if (info->music_position != last.music_position || info->music_row != last.music_row) {
      delays_ms.push_back(static_cast<double>(steady_now_ns() - zelto::sdl::heard_row_start_steady_ns()) / 1e6);
      last = *info;
    }
    music_wait_next_row(reading_interval_ns);
  }
  const double wall = static_cast<double>(steady_now_ns() - start) / 1e9;
  const double process_cpu = cpu_seconds(RUSAGE_SELF) - process_before;
  const double thread_cpu = cpu_seconds(RUSAGE_THREAD) - thread_before;
  music_stop_module(module);
  music_free_module(module);
  music_close();

  std::sort(delays_ms.begin(), delays_ms.end());
  double sum = 0;
  for (double delay : delays_ms) sum += delay;
  const size_t count = delays_ms.size();
  std::printf("%s, blocking until the next row or %.0f ms:\n", label,
              static_cast<double>(reading_interval_ns) / 1e6);
  std::printf(
      "  processor use during a %.1f s hold: %.2f%% of a core (the waiting thread %.2f%%, the rest mixing)\n",
      wall, 100 * process_cpu / wall, 100 * thread_cpu / wall);
  if (count == 0) return;
  std::printf(
      "  row start seen after its first sample played: mean %.3f ms, median %.3f ms, max %.3f ms (%zu "
      "rows)\n",
      sum / static_cast<double>(count), delays_ms[count / 2], delays_ms.back(), count);
}

}  // namespace

int main(int argc, char** argv) {
  std::string module_path;
  if (argc > 1) {
    module_path = argv[1];
  } else {
    module_path = (std::filesystem::temp_directory_path() / "music_hold_figures.s3m").string();
    s3m_song song = plain_song(4);
    song.speed = 3;  // 60 ms rows at tempo 125
    write_s3m(module_path, song);
  }
  std::printf("module: %s\n", module_path.c_str());
  for (const int64_t interval_ns : {1'000'000, 20'000'000}) {
    hold("No Sound (silent output on the steady clock)", true, interval_ns, module_path);
    hold("SDL audio output", false, interval_ns, module_path);
  }
  return 0;
}
