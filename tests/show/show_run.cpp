// show_run.cpp: the headless run of the whole show and its record.
#include "tests/show/show_run.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "display/page.h"
#include "display/palette.h"
#include "geometry/copies.h"
#include "geometry/object_store.h"
#include "geometry/rotation.h"
#include "show/data_file.h"
#include "show/demo_main.h"
#include "show/scene_progress.h"
#include "show/script_state.h"

namespace {

// What the program finds in the object store when it starts: model A's faces and counts.
struct store_start {
  int16_t faces[face_list_words];
  int16_t vertices, face_total;
  vector3 orbit;
};

// Taken before any run of this process changes the store.
const store_start start = [] {
  store_start s{};
  std::copy(std::begin(face_list), std::end(face_list), s.faces);
  s.vertices = vertex_count;
  s.face_total = face_count;
  s.orbit = orbit_vector;
  return s;
}();

// Each run starts as a new program would.
void restore_program_start() {
  std::copy(std::begin(start.faces), std::end(start.faces), face_list);
  vertex_count = start.vertices;
  face_count = start.face_total;
  orbit_vector = start.orbit;
  current_scene = 0;
  frames_drawn = 0;
}

}  // namespace

uint32_t crc_of(const uint8_t* bytes, size_t size) {
  return static_cast<uint32_t>(crc32(0, bytes, static_cast<uInt>(size)));
}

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

headless_row_start reading_at(const std::vector<headless_row_start>& song, int64_t t) {
  const auto after =
      std::upper_bound(song.begin(), song.end(), t,
                       [](int64_t time, const headless_row_start& r) { return time < r.time_ns; });
  return after == song.begin() ? headless_row_start{t, 0, 0} : *std::prev(after);
}

show_run play_show(const std::filesystem::path& data_path, std::vector<headless_row_start> song,
                   const present_inspector& inspect, const std::filesystem::path& module_path) {
  show_run run;
  headless_reset();
  restore_program_start();
  if (!song.empty()) headless_script_music(std::move(song));
  int32_t last_frame = 0;
  headless_on_present([&](int64_t time_ns, const uint8_t* shown, const uint8_t* colours) {
    const music_info now = headless_music_at(time_ns);
    present_record p{time_ns,
                     now.music_position,
                     now.music_row,
                     current_scene,
                     frames_drawn,
                     frames_drawn != last_frame,
                     frame_count,
                     scene_state,
                     badge_x,
                     angle_a,
                     angle_b,
                     angle_c,
                     {},
                     data_file != nullptr ? std::ftell(data_file) : -1L,
                     crc_of(shown, page_size),
                     crc_of(colours, palette_bytes)};
    std::copy(std::begin(copy_offsets), std::end(copy_offsets), p.copy_offsets);
    last_frame = frames_drawn;
    run.presents.push_back(p);
    if (inspect) inspect(p, shown, colours);
  });
  const std::string data_name = data_path.string();
  const std::string module_name = module_path.string();
  testing::internal::CaptureStdout();
  run.status = demo_main(show_files{data_name.c_str(), module_name.c_str()});
  run.out = testing::internal::GetCapturedStdout();
  headless_on_present({});
  return run;
}
