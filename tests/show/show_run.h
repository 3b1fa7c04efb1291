// show_run.h: plays the whole show on the headless platform and records every present of the screen with
// the music and the script's state at that moment.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "show/demo_main.h"

namespace zelto {

// One present of the screen and the DAC.
struct present_record {
  int64_t time_ns;
  int16_t position, row;  // the music at that time
  int16_t scene;          // current_scene
  int32_t frame;          // frames_drawn
  bool new_frame;         // the first present of this frame: its copy to the screen
  int16_t frame_count, scene_state, badge_x, angle_a, angle_b, angle_c;
  int16_t copy_offsets[4];
  long data_offset;  // bytes of the data file read so far
  uint32_t screen_crc, dac_crc;
};

// Looks at a present as it happens (the screen and DAC bytes are only valid during the call).
using present_inspector =
    std::function<void(const present_record&, const uint8_t* screen, const uint8_t* dac)>;

struct show_run {
  int status = -1;
  std::string out;
  std::vector<present_record> presents;

  // The presents that showed a new frame of the 3D scenes, in order; of one scene only.
  std::vector<present_record> frames() const;
  std::vector<present_record> frames_of(int scene) const;
};

// Runs demo_main (which starts from the program's start) with the data file and the music as scripted, or,
// with no song, the module as libxmp mixes it.
show_run play_show(const std::filesystem::path& data_path, std::vector<headless_row_start> song,
                   const present_inspector& inspect = {},
                   const std::filesystem::path& module_path = "zeltomod.s3m",
                   show_repeat repeat = show_repeat::once, const show_steering* steering = nullptr);

// A song of 21 positions of 64 rows; position p's rows last row_ns[p] (the last value serves the rest).
std::vector<headless_row_start> song_with_rows(const std::vector<int64_t>& row_ns);

// The position and row heard at time t in a scripted song.
headless_row_start reading_at(const std::vector<headless_row_start>& song, int64_t t);

// zlib's CRC-32 of a byte range.
uint32_t crc_of(const uint8_t* bytes, size_t size);

}  // namespace zelto
