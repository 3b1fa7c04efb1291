// show_run.cpp: the headless run of the whole show and its record.
#include "tests/show/show_run.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "display/page.h"
#include "display/palette.h"
#include "geometry/view.h"
#include "show/data_file.h"
#include "show/scene_progress.h"
#include "show/script_state.h"

namespace zelto {

// Checksums the bytes with zlib's crc32 from a zero seed; the size is narrowed to zlib's uInt.
uint32_t crc_of(const uint8_t* bytes, size_t size) {
  return static_cast<uint32_t>(crc32(0, bytes, static_cast<uInt>(size)));
}

// Keeps only the presents that drew a new frame, in order, dropping those that show an earlier
// frame again, such as pictures or palette changes.
std::vector<present_record> show_run::frames() const {
  std::vector<present_record> chosen;
  std::copy_if(presents.begin(), presents.end(), std::back_inserter(chosen),
               [](const present_record& p) { return p.new_frame; });
  return chosen;
}

std::vector<present_record> show_run::frames_of(int scene) const {
  std::vector<present_record> chosen;
  std::copy_if(presents.begin(), presents.end(), std::back_inserter(chosen),
               [scene](const present_record& p) { return p.new_frame && p.scene == scene; });
  return chosen;
}

// Builds 21 positions of 64 rows each, in time order; position p's rows last row_ns[p]. Positions
// past the end of row_ns reuse its last entry, so {10 ms} gives every position 640 ms.
std::vector<headless_row_start> song_with_rows(const std::vector<int64_t>& row_ns) {
  std::vector<headless_row_start> rows;
  int64_t t = 0;
  for (int p = 0; p < 21; ++p) {
    const int64_t length = row_ns[std::min<size_t>(static_cast<size_t>(p), row_ns.size() - 1)];
    for (int r = 0; r < 64; ++r, t += length)
      rows.push_back({t, static_cast<int16_t>(p), static_cast<int16_t>(r)});
  }
  return rows;
}

// upper_bound finds the first row starting after t, so the one before it is the latest row started
// at or before t; the song must be sorted by time. Before the first row, the reading is position
// 0, row 0.
headless_row_start reading_at(const std::vector<headless_row_start>& song, int64_t t) {
  const auto after =
      std::upper_bound(song.begin(), song.end(), t,
                       [](int64_t time, const headless_row_start& r) { return time < r.time_ns; });
  return after == song.begin() ? headless_row_start{t, 0, 0} : *std::prev(after);
}

show_run play_show(const std::filesystem::path& data_path, std::vector<headless_row_start> song,
                   const present_inspector& inspect, const std::filesystem::path& module_path,
                   show_repeat repeat, const show_steering* steering) {
  show_run run;
  headless_reset();
  // An empty song leaves the music as the reset left it.
  if (!song.empty()) headless_script_music(std::move(song));
  // Frames drawn at the previous present: a change in script.frames_drawn marks a new frame.
  int32_t last_frame = 0;
  headless_observe([&](const headless_event& event) {
    const auto* present = std::get_if<frame_shown>(&event);
    if (present == nullptr) return;
    // The reading comes from the scripted song at the present's time, whatever the show itself
    // polled.
    const music_info now = headless_music_at(present->time_ns);
    present_record p{present->time_ns,
                     now.music_position,
                     now.music_row,
                     script.current_scene,
                     script.frames_drawn,
                     script.frames_drawn != last_frame,
                     script.frame_count,
                     script.scene_state,
                     script.badge_x,
                     script.angle_a,
                     script.angle_b,
                     script.angle_c,
                     {},
                     data_file != nullptr ? std::ftell(data_file) : -1L,
                     crc_of(present->screen, page_size),
                     crc_of(present->dac, palette_bytes)};
    std::copy(std::begin(view.copy_offsets), std::end(view.copy_offsets), p.copy_offsets);
    // Updated only after p is built, since p compares against the previous present's count.
    last_frame = script.frames_drawn;
    run.presents.push_back(p);
    if (inspect) inspect(p, present->screen, present->dac);
  });
  const std::string data_name = data_path.string();
  const std::string module_name = module_path.string();
  testing::internal::CaptureStdout();
  run.status = demo_main(show_files{data_name.c_str(), module_name.c_str()}, repeat, steering);
  run.out = testing::internal::GetCapturedStdout();
  // The observer holds references to run and last_frame, locals of this call, so it is cleared
  // before they go.
  headless_observe({});
  return run;
}

}  // namespace zelto
