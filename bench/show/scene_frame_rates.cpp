// scene_frame_rates: plays the whole show on the headless platform (virtual clock, a steady scripted song)
// and prints, for each 3D scene, the processor time of one frame (geometry, rasterising, page clear or
// backdrop copy, copy to the screen) and the frames per second one core could draw.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "platform/headless/headless.h"
#include "show/demo_main.h"
#include "show/scene_progress.h"

using zelto::demo_main;
using zelto::script;
using zelto::show_files;

// Processor time of this thread: what the frames cost, whatever else the machine runs.
static double thread_cpu_ns() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

int main(int argc, char** argv) {
  const char* data_file = argc > 1 ? argv[1] : ZELTO_DATA_FILE;
  // Processor time of each frame, from the present of the frame before in the same scene.
  std::map<int, std::vector<double>> frame_ns;
  double last_present = 0;
  int32_t last_frame = 0;
  int16_t last_scene = 0;

  headless_reset();
  // Rows of 120 ms: each song position lasts 7.68 s of the virtual clock.
  headless_script_music(headless_regular_song(21, 120'000'000));
  headless_observe([&](const headless_event& event) {
    if (!std::holds_alternative<frame_shown>(event)) return;
    const double now = thread_cpu_ns();
    if (script.frames_drawn != last_frame) {
      if (script.current_scene == last_scene && script.frames_drawn == last_frame + 1)
        frame_ns[script.current_scene].push_back(now - last_present);
      last_frame = script.frames_drawn;
      last_scene = script.current_scene;
    }
    last_present = now;
  });
  const double start = thread_cpu_ns();
  if (demo_main(show_files{data_file, "zeltomod.s3m"}) != 0) return 1;
  const double whole_s = (thread_cpu_ns() - start) / 1e9;

  std::printf("\nscene  frames  median us/frame  mean us/frame  frames/s (mean)\n");
  for (auto& [scene, times] : frame_ns) {
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    double sum = 0;
    for (const double t : times) sum += t;
    const double mean = sum / static_cast<double>(times.size());
    std::printf("%5d  %6zu  %15.1f  %13.1f  %15.0f\n", scene, times.size(), median / 1000, mean / 1000,
                1e9 / mean);
  }
  std::printf("whole show, %d frames: %.2f s of processor time\n", script.frames_drawn, whole_s);
  return 0;
}
