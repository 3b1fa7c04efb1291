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
    {1, 0, 0xb3e444e2, 0x7279ab4b},    {2, 0, 0xa8621151, 0xecb5b745},    {3, 1, 0xa7e35bea, 0xecb5b745},
    {3, 100, 0x29eee483, 0xecb5b745},  {3, 200, 0xb144663c, 0xecb5b745},  {3, 269, 0x56142ed3, 0xecb5b745},
    {4, 270, 0x37c3fc8a, 0xd007ba73},  {4, 300, 0x5a6da2f2, 0xd007ba73},  {4, 400, 0x7fee5be8, 0xd007ba73},
    {4, 500, 0x8312d91a, 0xd007ba73},  {4, 539, 0x97e98fc0, 0xd007ba73},  {5, 540, 0x583999d4, 0xc15302cc},
    {5, 600, 0x17baf1c3, 0xc15302cc},  {5, 700, 0xb132ed07, 0xc15302cc},  {5, 800, 0x6321b5aa, 0xc15302cc},
    {5, 900, 0x4bb9ab69, 0xc15302cc},  {5, 1000, 0x241c8b4d, 0xc15302cc}, {5, 1078, 0x2f542294, 0xc15302cc},
    {6, 1079, 0x7dc291ab, 0x62de9591}, {6, 1100, 0x7dc291ab, 0x62de9591}, {6, 1200, 0xe0074232, 0x62de9591},
    {6, 1300, 0x7f2a77b1, 0x62de9591}, {6, 1400, 0x70073c2f, 0x62de9591}, {6, 1500, 0x5816bc41, 0x62de9591},
    {6, 1600, 0xa330b0a8, 0x62de9591}, {6, 1617, 0xa330b0a8, 0x62de9591}, {7, 1618, 0xa847261d, 0xbe80671d},
    {7, 1700, 0x6bb42d1c, 0xbe80671d}, {7, 1800, 0x479b90c5, 0xbe80671d}, {7, 1900, 0xd4d09400, 0xbe80671d},
    {7, 2000, 0x8fc73b57, 0xbe80671d}, {7, 2100, 0xdae218ef, 0xbe80671d}, {7, 2200, 0x5972020e, 0xbe80671d},
    {7, 2300, 0x36096f1f, 0xbe80671d}, {7, 2400, 0x0dd97f27, 0xbe80671d}, {7, 2500, 0x183211c4, 0xbe80671d},
    {7, 2600, 0x76df8dc3, 0xbe80671d}, {7, 2691, 0x461d7b09, 0xbe80671d}, {8, 2692, 0x08a3e3f9, 0x92119d3c},
    {8, 2700, 0x2161a58f, 0x92119d3c}, {8, 2800, 0x13dc83a2, 0x92119d3c}, {8, 2900, 0xe9299df6, 0x92119d3c},
    {8, 3000, 0x0a92cf4a, 0x92119d3c}, {8, 3100, 0x38dd27ba, 0x92119d3c}, {8, 3200, 0x78771647, 0x92119d3c},
    {8, 3225, 0xf5a743da, 0x92119d3c},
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
