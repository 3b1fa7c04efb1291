// The painted zelto.dat against the show's data-file layout: chunk places and kinds, value ranges, and the
// palette entries that must agree with what the scenes compute or keep on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

namespace {

enum class chunk_type { palette, picture, texture, logo, badge };

std::size_t size_of(chunk_type kind) {
  switch (kind) {
    case chunk_type::palette:
      return 768;
    case chunk_type::picture:
      return 64000;
    case chunk_type::texture:
      return 65536;
    case chunk_type::logo:
      return 12800;
    case chunk_type::badge:
      return 2432;
  }
  return 0;
}

struct place {
  std::size_t offset;
  chunk_type kind;
};

// The chunks in file order (chunk n is entry n - 1).
const place layout[] = {
    {0x00000, chunk_type::palette}, {0x00300, chunk_type::picture}, {0x0FD00, chunk_type::palette},
    {0x10000, chunk_type::picture}, {0x1FA00, chunk_type::palette}, {0x1FD00, chunk_type::palette},
    {0x20000, chunk_type::texture}, {0x30000, chunk_type::palette}, {0x30300, chunk_type::logo},
    {0x33500, chunk_type::palette}, {0x33800, chunk_type::texture}, {0x43800, chunk_type::palette},
    {0x43B00, chunk_type::picture}, {0x53500, chunk_type::palette}, {0x53800, chunk_type::badge},
    {0x54180, chunk_type::palette},
};
constexpr std::size_t file_size = 345216;

struct rgb6 {
  int r, g, b;
  bool operator==(const rgb6 &) const = default;
  int brightness() const { return 3 * r + 4 * g + 2 * b; }
};

class data_file_layout : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::ifstream file(ZELTO_DATA_FILE, std::ios::binary);
    bytes = std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
  }

  // The bytes of chunk `number` (from 1).
  static std::vector<std::uint8_t> chunk(int number) {
    const place &p = layout[number - 1];
    const auto begin = bytes.begin() + static_cast<std::ptrdiff_t>(p.offset);
    return {begin, begin + static_cast<std::ptrdiff_t>(size_of(p.kind))};
  }

  static rgb6 entry(int palette_chunk, int index) {
    const std::vector<std::uint8_t> p = chunk(palette_chunk);
    const auto i = static_cast<std::size_t>(index) * 3;
    return {p[i], p[i + 1], p[i + 2]};
  }

  static std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> data_file_layout::bytes;

TEST_F(data_file_layout, has_the_size_of_the_layout_and_its_chunks_follow_one_another) {
  ASSERT_EQ(bytes.size(), file_size);
  for (std::size_t n = 0; n + 1 < std::size(layout); ++n)
    EXPECT_EQ(layout[n].offset + size_of(layout[n].kind), layout[n + 1].offset) << "chunk " << n + 1;
  EXPECT_EQ(layout[15].offset + size_of(layout[15].kind), file_size);
}

TEST_F(data_file_layout, every_chunk_holds_what_its_kind_allows) {
  ASSERT_EQ(bytes.size(), file_size);
  for (int n = 1; n <= 16; ++n) {
    const std::vector<std::uint8_t> c = chunk(n);
    const std::set<std::uint8_t> values(c.begin(), c.end());
    switch (layout[n - 1].kind) {
      case chunk_type::palette:
        EXPECT_LE(*values.rbegin(), 63) << "DAC intensity above 63 in chunk " << n;
        break;
      case chunk_type::picture:
      case chunk_type::texture:
        // A real picture, not an empty page or a palette read as pixels.
        EXPECT_GE(values.size(), 48u) << "chunk " << n;
        break;
      case chunk_type::logo:
        EXPECT_TRUE(values.count(255)) << "the logo has no transparent pixels";
        EXPECT_GE(values.size(), 32u);
        EXPECT_GE(*values.begin(), 192) << "a visible logo pixel outside 192..254";
        break;
      case chunk_type::badge:
        EXPECT_GE(values.size(), 16u);
        break;
    }
  }
}

TEST_F(data_file_layout, backdrop_and_badge_use_their_sixty_four_colours_only) {
  ASSERT_EQ(bytes.size(), file_size);
  for (int n : {13, 15}) {
    const std::vector<std::uint8_t> c = chunk(n);
    EXPECT_LE(*std::max_element(c.begin(), c.end()), 63) << "chunk " << n;
  }
  for (int i = 0; i < 64; ++i) EXPECT_EQ(entry(12, i), entry(14, i)) << "entry " << i;
}

// The badge's gold comes from entries of its own: the nebula, shown in the same 64 colours, is dithered
// with cool ones only, so no gold speck lands in its sky.
TEST_F(data_file_layout, backdrop_holds_none_of_the_badges_gold) {
  ASSERT_EQ(bytes.size(), file_size);
  const auto warm = [](rgb6 c) { return c.r > c.b + 10; };
  const std::vector<std::uint8_t> backdrop = chunk(13), badge = chunk(15);
  const std::set<std::uint8_t> in_backdrop(backdrop.begin(), backdrop.end()),
      in_badge(badge.begin(), badge.end());
  for (std::uint8_t i : in_backdrop) EXPECT_FALSE(warm(entry(14, i))) << "entry " << int{i};
  EXPECT_GE(
      std::count_if(in_badge.begin(), in_badge.end(), [&](std::uint8_t i) { return warm(entry(14, i)); }), 4);
}

TEST_F(data_file_layout, second_texture_stays_below_the_backdrops_entries_and_textures_end_in_zero) {
  ASSERT_EQ(bytes.size(), file_size);
  const std::vector<std::uint8_t> gold = chunk(11);
  EXPECT_LE(*std::max_element(gold.begin(), gold.end() - 1), 191);
  EXPECT_EQ(chunk(7).back(), 0);
  EXPECT_EQ(gold.back(), 0);
}

TEST_F(data_file_layout, shade_ramps_run_from_dark_to_bright_over_black) {
  ASSERT_EQ(bytes.size(), file_size);
  // The orbiting object's palette, the chrome palette it stays on screen in, and the finale's three bands.
  const struct { int chunk, base; } ramps[] = {{5, 0}, {6, 0}, {16, 0}, {16, 64}, {16, 128}};
  for (const auto &ramp : ramps) {
    EXPECT_EQ(entry(ramp.chunk, 0), (rgb6{0, 0, 0})) << "chunk " << ramp.chunk;
    const int first = entry(ramp.chunk, ramp.base + 32).brightness();
    EXPECT_GT(first, 0) << "the darkest shade vanishes into the background";
    for (int s = 33; s <= 65; ++s)
      EXPECT_GE(entry(ramp.chunk, ramp.base + s).brightness(),
                entry(ramp.chunk, ramp.base + s - 1).brightness())
          << "chunk " << ramp.chunk << " entry " << ramp.base + s;
    EXPECT_GT(entry(ramp.chunk, ramp.base + 63).brightness(), first * 3);
  }
}

TEST_F(data_file_layout, entries_that_meet_computed_colours_continue_them) {
  ASSERT_EQ(bytes.size(), file_size);
  // The logo scene's grey band (55i/64 for entry 128 + i) shades its brightest faces into 192 and 193.
  for (int i = 64; i <= 65; ++i) EXPECT_EQ(entry(8, 128 + i), (rgb6{55 * i / 64, 55 * i / 64, 55 * i / 64}));
  // Scenes that clear to colour 0 see it through the next palette while it loads.
  EXPECT_EQ(entry(6, 0), (rgb6{0, 0, 0}));
  EXPECT_EQ(entry(10, 0), (rgb6{0, 0, 0}));
}

}  // namespace
