// The environment maps as the viewer sees them on the objects: in the show's own frames of the chrome and
// the gold scenes, the upper part of the object shows the colours of its map's sky and the lower part those
// of its ground, whichever way the object turns.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "tests/show/show_run.h"

namespace zelto {

namespace {

struct dac_colour {
  int r, g, b;                                              // 0..63
  int brightness() const { return 3 * r + 4 * g + 2 * b; }  // 0..567
};

// How a scene's map shows its two halves: the chrome's sky is blue and its ground warm; the gold's studio
// has a bright sky and a floor of dark and light tiles, the dark ones found nowhere else.
struct map_look {
  bool (*sky)(dac_colour);
  bool (*ground)(dac_colour);
};

const map_look chrome_look = {[](dac_colour c) { return c.b > c.r + 3; },
                              [](dac_colour c) { return c.r > c.b + 3; }};
const map_look gold_look = {[](dac_colour c) { return c.brightness() >= 160; },
                            [](dac_colour c) { return c.brightness() < 85; }};

// Sky and ground pixels on one part of the object, over many frames.
struct part {
  int sky = 0, ground = 0, all = 0;
  double sky_share() const { return all > 0 ? static_cast<double>(sky) / all : 0; }
  double ground_share() const { return all > 0 ? static_cast<double>(ground) / all : 0; }
};

struct tally {
  part top, bottom;  // the top and the bottom quarter of the object's rows
};

// Counts one frame: `object` tells the object's pixels from the background.
template <typename IsObject>
void count(tally& t, const uint8_t* screen, const uint8_t* dac, const map_look& look, IsObject object) {
  int first = -1, last = -1;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (object(screen[y * 320 + x])) {
        if (first < 0) first = y;
        last = y;
      }
  if (first < 0 || last - first < 16) return;
  const int quarter = (last - first + 1) / 4;
  for (int y = first; y <= last; ++y) {
    part* p = y < first + quarter ? &t.top : y > last - quarter ? &t.bottom : nullptr;
    if (p == nullptr) continue;
    for (int x = 0; x < 320; ++x) {
      const uint8_t c = screen[y * 320 + x];
      if (!object(c)) continue;
      const dac_colour colour{dac[3 * c], dac[3 * c + 1], dac[3 * c + 2]};
      p->sky += look.sky(colour);
      p->ground += look.ground(colour);
      ++p->all;
    }
  }
}

TEST(sphere_maps, show_sky_above_and_ground_below_on_the_objects) {
  const std::filesystem::path data_file = ZELTO_DATA_FILE, module = ZELTO_MODULE_FILE;
  ASSERT_TRUE(std::filesystem::exists(data_file)) << data_file << " is made by the build (target zelto_data)";
  tally chrome, gold;
  play_show(
      data_file, {},
      [&](const present_record& p, const uint8_t* screen, const uint8_t* dac) {
        if (!p.new_frame || p.frame % 10 != 0) return;
        // The chrome object is drawn on black; the gold one in entries below the backdrop's 192..255.
        if (p.scene == 4) count(chrome, screen, dac, chrome_look, [](uint8_t c) { return c != 0; });
        if (p.scene == 7) count(gold, screen, dac, gold_look, [](uint8_t c) { return c < 192; });
      },
      module);
  for (const auto& [name, t] : {std::pair{"chrome", chrome}, {"gold", gold}}) {
    SCOPED_TRACE(name);
    ASSERT_GT(t.top.all, 2000);
    ASSERT_GT(t.bottom.all, 2000);
    EXPECT_GT(t.top.sky_share(), t.bottom.sky_share() + 0.25);
    EXPECT_GT(t.bottom.ground_share(), t.top.ground_share() + 0.25);
    EXPECT_LT(t.top.ground_share(), 0.1);
  }
}

}  // namespace

}  // namespace zelto
