// The golden run: the show with the project's own data file and module, the module mixed by libxmp as the
// clock, recorded as CRC-32s of the screen and the DAC at chosen presents across all eight scenes. Any change
// of a pixel, a colour or the music's timing fails it; when a change is meant (new art, models or song), the
// failure prints the new table.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/show/show_run.h"

namespace zelto {

namespace {

// One recorded present: the scene, the frame number (0 for the last present of a picture scene) and the
// CRC-32s of the 64000 screen bytes and of the 768 DAC bytes.
struct golden_present {
  int scene;
  int32_t frame;
  uint32_t screen_crc, dac_crc;
  bool operator==(const golden_present&) const = default;
};

// Recorded with the data file and models of the commit that last changed this table.
const std::vector<golden_present> golden = {
    {1, 0, 0xb3e444e2, 0x7279ab4b},    {2, 0, 0x4920c5be, 0xaf551183},    {3, 1, 0xa7e35bea, 0xaf551183},
    {3, 100, 0x29eee483, 0xaf551183},  {3, 200, 0xb144663c, 0xaf551183},  {3, 269, 0x56142ed3, 0xaf551183},
    {4, 270, 0x235ff01f, 0x9c1326b0},  {4, 300, 0xe95c9686, 0x9c1326b0},  {4, 400, 0x81de9f4d, 0x9c1326b0},
    {4, 500, 0xd267cba4, 0x9c1326b0},  {4, 539, 0x17cda0a1, 0x9c1326b0},  {5, 540, 0x583999d4, 0x0f5a15d3},
    {5, 600, 0x17baf1c3, 0x0f5a15d3},  {5, 700, 0xb132ed07, 0x0f5a15d3},  {5, 800, 0x6321b5aa, 0x0f5a15d3},
    {5, 900, 0x4bb9ab69, 0x0f5a15d3},  {5, 1000, 0x241c8b4d, 0x0f5a15d3}, {5, 1078, 0x2f542294, 0x0f5a15d3},
    {6, 1079, 0x7dc291ab, 0x62de9591}, {6, 1100, 0x7dc291ab, 0x62de9591}, {6, 1200, 0xe0074232, 0x62de9591},
    {6, 1300, 0x7f2a77b1, 0x62de9591}, {6, 1400, 0x70073c2f, 0x62de9591}, {6, 1500, 0x5816bc41, 0x62de9591},
    {6, 1600, 0xa330b0a8, 0x62de9591}, {6, 1617, 0xa330b0a8, 0x62de9591}, {7, 1618, 0xfe0d125b, 0x170ab9ea},
    {7, 1700, 0xbcf60119, 0x170ab9ea}, {7, 1800, 0xa2f3d1c0, 0x170ab9ea}, {7, 1900, 0x1e36f501, 0x170ab9ea},
    {7, 2000, 0xa6e36db1, 0x170ab9ea}, {7, 2100, 0x05e5128c, 0x170ab9ea}, {7, 2200, 0x57e6d724, 0x170ab9ea},
    {7, 2300, 0x931a89fe, 0x170ab9ea}, {7, 2400, 0xde50e450, 0x170ab9ea}, {7, 2500, 0x21c751c8, 0x170ab9ea},
    {7, 2600, 0x87bd9770, 0x170ab9ea}, {7, 2691, 0x0ad4b0d7, 0x170ab9ea}, {8, 2692, 0xe00daaf4, 0x148ede79},
    {8, 2700, 0xfacfdfeb, 0x148ede79}, {8, 2800, 0x7fdbe799, 0x148ede79}, {8, 2900, 0x088bd12e, 0x148ede79},
    {8, 3000, 0x21e237d3, 0x148ede79}, {8, 3100, 0xddf5d6a3, 0x148ede79}, {8, 3200, 0xa1b3a538, 0x148ede79},
    {8, 3225, 0xf8e2a63a, 0x148ede79},
};

// The presents the table keeps: the last of each picture scene, the first and last frame of each 3D scene
// and every 100th frame.
std::vector<golden_present> chosen_presents(const show_run& run) {
  const std::vector<present_record>& all = run.presents;
  int32_t last_frame_of[9] = {};
  for (const present_record& p : run.frames()) last_frame_of[p.scene] = p.frame;
  std::vector<golden_present> chosen;
  int16_t scene_of_last_frame = 0;
  for (size_t k = 0; k < all.size(); ++k) {
    const present_record& p = all[k];
    const bool next_is_other_scene = k + 1 == all.size() || all[k + 1].scene != p.scene;
    if (p.scene == 1 || p.scene == 2) {
      if (next_is_other_scene) chosen.push_back({p.scene, 0, p.screen_crc, p.dac_crc});
      continue;
    }
    if (!p.new_frame) continue;
    if (p.scene != scene_of_last_frame || p.frame == last_frame_of[p.scene] || p.frame % 100 == 0)
      chosen.push_back({p.scene, p.frame, p.screen_crc, p.dac_crc});
    scene_of_last_frame = p.scene;
  }
  return chosen;
}

TEST(golden_run, every_chosen_present_matches_its_recorded_page_and_palette) {
  const std::filesystem::path data_file = ZELTO_DATA_FILE, module = ZELTO_MODULE_FILE;
  ASSERT_TRUE(std::filesystem::exists(data_file)) << data_file << " is made by the build (target zelto_data)";
  ASSERT_TRUE(std::filesystem::exists(module)) << module << " is made by the build (target zelto_module)";
  const show_run run = play_show(data_file, {}, {}, module);
  EXPECT_EQ(run.out, "Haldorn - Vimmelkoor...");
  EXPECT_GE(headless_music_at(headless_time_ns()).music_position, 20) << "the song ended before position 20";
  const std::vector<golden_present> chosen = chosen_presents(run);
  for (int scene = 1; scene <= 8; ++scene)
    EXPECT_TRUE(std::any_of(chosen.begin(), chosen.end(), [scene](const golden_present& g) {
      return g.scene == scene;
    })) << scene;
  if (chosen != golden) {
    std::string table;
    for (const golden_present& g : chosen) {
      char line[80];
      std::snprintf(line, sizeof line, "    {%d, %d, 0x%08x, 0x%08x},\n", g.scene, g.frame, g.screen_crc,
                    g.dac_crc);
      table += line;
    }
    ADD_FAILURE() << "the run differs from the recorded one; its table:\n" << table;
  }
}

}  // namespace

}  // namespace zelto
