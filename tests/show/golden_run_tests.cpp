// The golden run: the show with the synthetic data file and a steady scripted song, recorded as CRC-32s of
// the screen and the DAC at chosen presents across all eight scenes. The art plays no part (its files are
// pinned by their sums instead): any change of a pixel or a colour fails it, a fault in the rendering
// included; when a change is meant (new models, scenes or timing), the failure prints the new table.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/show/show_run.h"
#include "tests/show/synthetic_data.h"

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

// Recorded with the models and scenes of the commit that last changed this table.
const std::vector<golden_present> golden = {
    {1, 0, 0xd8bc6727, 0xccaaa84d},    {2, 0, 0xebe83785, 0x57a409bc},    {3, 1, 0xa7e35bea, 0xabccf55c},
    {3, 100, 0x29eee483, 0xabccf55c},  {3, 200, 0xb144663c, 0xabccf55c},  {3, 269, 0x56142ed3, 0xabccf55c},
    {4, 270, 0x94f1707a, 0x0c623d3e},  {4, 300, 0x048d2f78, 0x0c623d3e},  {4, 400, 0xe3fab85f, 0x0c623d3e},
    {4, 500, 0xf3cb570b, 0x0c623d3e},  {4, 539, 0xe0ef57c6, 0x0c623d3e},  {5, 540, 0x583999d4, 0x7303d600},
    {5, 600, 0x17baf1c3, 0x7303d600},  {5, 700, 0xb132ed07, 0x7303d600},  {5, 800, 0x6321b5aa, 0x7303d600},
    {5, 900, 0x4bb9ab69, 0x7303d600},  {5, 1000, 0x241c8b4d, 0x7303d600}, {5, 1078, 0x2f542294, 0x7303d600},
    {6, 1079, 0x7dc291ab, 0xe1f6124b}, {6, 1100, 0x7dc291ab, 0xe1f6124b}, {6, 1200, 0xcd7f9c06, 0xe1f6124b},
    {6, 1300, 0x62c0b486, 0xe1f6124b}, {6, 1400, 0x6a99c8a3, 0xe1f6124b}, {6, 1500, 0x756e6275, 0xe1f6124b},
    {6, 1600, 0x8e486e9c, 0xe1f6124b}, {6, 1617, 0x8e486e9c, 0xe1f6124b}, {7, 1618, 0xa139a0f9, 0xd9d5709c},
    {7, 1700, 0x182b5b82, 0xd9d5709c}, {7, 1800, 0x1d2cfaee, 0xd9d5709c}, {7, 1900, 0xaf99821f, 0xd9d5709c},
    {7, 2000, 0xf6b76d52, 0xd9d5709c}, {7, 2100, 0x18c4742a, 0xd9d5709c}, {7, 2200, 0x7708ddfb, 0xd9d5709c},
    {7, 2300, 0x656a3e35, 0xd9d5709c}, {7, 2400, 0xc7951f9c, 0xd9d5709c}, {7, 2500, 0x7c9e00cb, 0xd9d5709c},
    {7, 2600, 0x5348dbe3, 0xd9d5709c}, {7, 2691, 0x1ffd0f3f, 0xd9d5709c}, {8, 2692, 0xe00daaf4, 0x3077f2f4},
    {8, 2700, 0xfacfdfeb, 0x3077f2f4}, {8, 2800, 0x7fdbe799, 0x3077f2f4}, {8, 2900, 0x088bd12e, 0x3077f2f4},
    {8, 3000, 0x21e237d3, 0x3077f2f4}, {8, 3100, 0xddf5d6a3, 0x3077f2f4}, {8, 3200, 0xa1b3a538, 0x3077f2f4},
    {8, 3225, 0xf8e2a63a, 0x3077f2f4},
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
  const std::filesystem::path data_file =
      std::filesystem::temp_directory_path() / ("zelto-golden-" + std::to_string(::getpid()) + ".dat");
  write_file(data_file, synthetic_data());
  // The pace of a real song: each position lasts 7.68 s.
  const show_run run = play_show(data_file, song_with_rows({120'000'000}));
  std::filesystem::remove(data_file);
  EXPECT_EQ(run.out, "Haldorn - Vimmelkoor...");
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
