// Painting the data file is deterministic: the same bytes in this process, twice, as in the build's run.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "data_file.h"

namespace {

TEST(painting, gives_the_same_bytes_every_time) {
  const std::vector<std::uint8_t> first = join_chunks(paint_chunks(installed_fonts()));
  const std::vector<std::uint8_t> second = join_chunks(paint_chunks(installed_fonts()));
  std::ifstream file(ZELTO_DATA_FILE, std::ios::binary);
  const std::vector<std::uint8_t> built((std::istreambuf_iterator<char>(file)), {});
  ASSERT_EQ(first.size(), 345216u);
  EXPECT_TRUE(first == second);
  EXPECT_TRUE(first == built) << "the build's run painted other bytes";
}

}  // namespace
