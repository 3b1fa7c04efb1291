// scene_start_figures: what it costs to put the show at each scene's start. Prints, per scene, the
// processor time of a rehearsal from the show's start to that scene (a fast run on the rehearsal's
// clock that shows nothing, which is what a jump would cost without kept states) and of the entry
// into the kept state; and the song's scan, the memory of the eight states.
#include <time.h>

#include <cstdio>
#include <vector>

#include "display/page.h"
#include "platform/headless/headless.h"
#include "platform/xmp/song_rows.h"
#include "show/data_file.h"
#include "show/program_start.h"
#include "show/scene_starts.h"

using namespace zelto;

// Processor time of this thread, whatever else the machine runs.
static double thread_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

int main(int argc, char** argv) {
  const char* data_name = argc > 1 ? argv[1] : ZELTO_DATA_FILE;
  const char* module_name = argc > 2 ? argv[2] : ZELTO_MODULE_FILE;
  const int rate = 44100;
  headless_reset();
  if (!open_data_file(data_name)) {
    std::fprintf(stderr, "Cannot open %s\n", data_name);
    return 1;
  }
  double t = thread_cpu_ms();
  song_rows_result scanned = scan_song_rows(module_name, rate);
  const double scan_ms = thread_cpu_ms() - t;
  if (!scanned.error.empty()) {
    std::fprintf(stderr, "%s\n", scanned.error.c_str());
    return 1;
  }
  std::vector<song_row> song;
  for (const song_row_start& row : scanned.rows) song.push_back({row.time_ns, row.position, row.row});

  const page_buffer back = alloc_page();
  const page_buffer backdrop = alloc_page();
  const show_pages pages{back.get(), backdrop.get()};
  // The whole rehearsal once, for the start times; then each scene's cost, from a rehearsal whose
  // song ends just after the scene starts.
  reset_to_program_start();
  const scene_starts starts = rehearse_scene_starts(pages, song, scanned.end_ns);
  std::printf("song scanned at %d Hz: %.1f ms; %zu scene states of %zu KiB each\n", rate, scan_ms,
              starts.size(), sizeof(scene_start) / 1024);
  std::printf("scene  starts at (s)  rehearsal to it (ms)  entry into its kept state (ms)\n");
  for (const auto& start : starts) {
    reset_to_program_start();
    rewind_data_file();
    t = thread_cpu_ms();
    const scene_starts reached = rehearse_scene_starts(pages, song, start->time_ns + 1);
    const double rehearsal_ms = thread_cpu_ms() - t;
    if (reached.size() < static_cast<size_t>(start->scene)) return 1;
    t = thread_cpu_ms();
    constexpr int entries = 100;
    for (int i = 0; i < entries; ++i) enter_scene_start(*start, pages);
    const double entry_ms = (thread_cpu_ms() - t) / entries;
    std::printf("%5d  %13.2f  %20.1f  %30.3f\n", start->scene, static_cast<double>(start->time_ns) / 1e9,
                rehearsal_ms, entry_ms);
  }
  close_data_file();
  return 0;
}
