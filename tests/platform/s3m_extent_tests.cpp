// s3m_extent_tests.cpp: the module's extent found quickly whatever its header says: against a plain
// walk of every pattern, byte by byte, on modules whose pattern count points into random bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/xmp/s3m_extent.h"
#include "tests/platform/s3m_writer.h"

using zelto::xmp::s3m_walk;

namespace {

uint32_t read16(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8);
}

// The end of the packed pattern at `at`, walked over the whole file with no shortcut.
int64_t plain_pattern_end(const std::vector<uint8_t>& file, int64_t at) {
  const auto size = static_cast<int64_t>(file.size());
  if (at + 2 > size) return at + 2;
  const int64_t length = read16(file, static_cast<size_t>(at));
  int64_t budget = length - 2;
  int64_t offset = at + 2;
  for (int rows = 0; budget >= 0 && rows < 64 && offset - at <= 0xFFFF;) {
    if (offset >= size) return std::max(at + length, size + 1);
    const uint8_t what = file[static_cast<size_t>(offset++)];
    if (what == 0) {
      ++rows;
      continue;
    }
    const int data =
        ((what & 0x20) != 0 ? 2 : 0) + ((what & 0x40) != 0 ? 1 : 0) + ((what & 0x80) != 0 ? 2 : 0);
    if (offset + data > size) return std::max(at + length, size + 1);
    offset += data;
    budget -= data;
  }
  return offset;
}

// Where the header, the instruments and the patterns end, each pattern walked in turn.
int64_t plain_structure_end(const std::vector<uint8_t>& file) {
  const size_t orders = read16(file, 0x20), instruments = read16(file, 0x22), patterns = read16(file, 0x24);
  const size_t pointers_at = 0x60 + orders;
  int64_t end =
      static_cast<int64_t>(pointers_at + 2 * (instruments + patterns)) + (file[0x35] == 0xFC ? 32 : 0);
  for (size_t i = 0; i < instruments; ++i)
    end = std::max(end, int64_t{read16(file, pointers_at + 2 * i)} * 16 + 0x50);
  for (size_t p = 0; p < patterns; ++p) {
    const int64_t at = int64_t{read16(file, pointers_at + 2 * (instruments + p))} * 16;
    if (at != 0) end = std::max(end, plain_pattern_end(file, at));
  }
  return end;
}

// A real module followed by `extra` random bytes, a zero one time in `zero_one_in` (rows end at
// zeros), its pattern count set to `patterns`: most pointers then point into the random bytes.
std::vector<uint8_t> damaged_module(uint16_t patterns, size_t extra, unsigned zero_one_in, unsigned seed) {
  std::vector<uint8_t> file = s3m_bytes(plain_song(3));
  std::mt19937 generator(seed);
  for (size_t i = 0; i < extra; ++i)
    file.push_back(generator() % zero_one_in == 0 ? 0 : static_cast<uint8_t>(generator() | 1));
  file[0x24] = static_cast<uint8_t>(patterns & 0xFF);
  file[0x25] = static_cast<uint8_t>(patterns >> 8);
  return file;
}

TEST(s3m_extent, a_damaged_pattern_count_reaches_as_far_as_walking_every_pattern_does) {
  struct test_case {
    uint16_t patterns;
    size_t extra;
    unsigned zero_one_in;
  };
  // Pointers past the file's end, patterns cut by it, and patterns ending at their 64th row.
  const test_case cases[] = {{0x0400, 200'000, 300},
                             {0x0400, 600'000, 40},
                             {0x0200, 1'100'000, 3},
                             {0x0300, 90'000, 100000},
                             {0x0010, 300'000, 500}};
  for (const test_case& c : cases) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
      const std::vector<uint8_t> file = damaged_module(c.patterns, c.extra, c.zero_one_in, seed);
      int64_t reads = 0;
      const auto layout = s3m_walk(
          [&](int64_t offset, size_t count) {
            ++reads;
            const auto from =
                static_cast<size_t>(std::min<int64_t>(offset, static_cast<int64_t>(file.size())));
            const size_t to = std::min(file.size(), from + count);
            return std::vector<uint8_t>(file.begin() + static_cast<std::ptrdiff_t>(from),
                                        file.begin() + static_cast<std::ptrdiff_t>(to));
          },
          static_cast<int64_t>(file.size()));
      ASSERT_TRUE(layout) << c.patterns << " patterns, seed " << seed;
      EXPECT_EQ(layout->structure_end, plain_structure_end(file)) << c.patterns << " patterns, seed " << seed;
      // Each byte of the patterns' part read once: a few reads, doubling, not one per pattern.
      EXPECT_LT(reads, 64) << c.patterns << " patterns, seed " << seed;
    }
  }
}

}  // namespace
