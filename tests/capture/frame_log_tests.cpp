// The frame log's line: its columns, and zlib's CRC-32 of the screen and of the palette.
#include <gtest/gtest.h>

#include "tools/capture/frame_log.h"

namespace {

TEST(frame_log, a_line_gives_time_music_scene_copies_and_the_crcs_of_screen_and_palette) {
  shown_picture picture;
  picture.scene = 2;
  picture.copies = 5;
  const video_frame blank{12, 0, picture, false, {}};
  // CRC-32 of 64000 and of 768 zero bytes, as zlib (and Python's zlib.crc32) give them.
  EXPECT_EQ(frame_log_line(blank, 35, {3, 17}), "12 0.342857 3 17 2 5 7dc291ab f5a0f415");

  picture.screen[0] = 7;
  const video_frame changed{70, 0, picture, false, {}};
  EXPECT_EQ(frame_log_line(changed, 35, {20, 0}), "70 2.000000 20 0 2 5 c56dc100 f5a0f415");
}

}  // namespace
