// Pages, the DAC, the retrace and the frame pacing on the headless platform.
#include <gtest/gtest.h>

#include <vector>

#include "display/display_state.h"
#include "display/page.h"
#include "display/palette.h"
#include "display/presenter.h"
#include "display/retrace.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace zelto {

namespace {

// Nanoseconds in one second; the retrace period is second_ns / 70, and the whole-second cases
// below are multiples of it.
constexpr int64_t second_ns = 1'000'000'000;

// Each test starts from a reset headless platform. The observer keeps, for every frame_shown
// event, its time and copies of the shown screen and DAC, so a test can check both when frames
// appeared and what the last one held. Other event kinds are ignored.
class display_test : public ::testing::Test {
 protected:
  void SetUp() override {
    headless_reset();
    present_now();  // nothing left over from an earlier test
    headless_observe([this](const headless_event& event) {
      const auto* shown = std::get_if<frame_shown>(&event);
      if (shown == nullptr) return;
      present_times.push_back(shown->time_ns);
      last_screen.assign(shown->screen, shown->screen + page_size);
      last_dac.assign(shown->dac, shown->dac + palette_bytes);
    });
  }
  std::vector<int64_t> present_times;
  std::vector<uint8_t> last_screen, last_dac;
};

// Only the low byte of each argument is kept, with no clamping to the DAC's 0..63. For example,
// index 0x105 becomes entry 5, 0x7FFF becomes 0xFF, -1 becomes entry 255 and 0xFF, 256 becomes 0,
// and 64 stays 64.
TEST_F(display_test, set_colour_keeps_only_the_low_byte_of_each_argument) {
  struct test_case {
    int16_t index, red, green, blue;
    int entry;
    uint8_t r, g, b;
  };
  const test_case cases[] = {
      {5, 63, 0, 32, 5, 63, 0, 32},
      {0x105, 0x13F, 0x200, 0x7FFF, 5, 0x3F, 0x00, 0xFF},
      {-1, -1, 256, 64, 255, 0xFF, 0, 64},
  };
  for (const test_case& c : cases) {
    set_colour(c.index, c.red, c.green, c.blue);
    EXPECT_EQ(display.dac[c.entry * 3], c.r);
    EXPECT_EQ(display.dac[c.entry * 3 + 1], c.g);
    EXPECT_EQ(display.dac[c.entry * 3 + 2], c.b);
  }
}

// Boundaries fall at n × 14285714.28 ns, rounded up. So 2 × gives 28571429. A time exactly on a
// boundary waits for the next one. 10 s is the 700th boundary, so 10 s − 1 ns ends there.
TEST_F(display_test, retrace_ends_on_the_next_seventieth_of_a_second) {
  struct test_case {
    int64_t now, expected;
  };
  const int64_t retrace = second_ns / 70;  // 14285714.28 ns: the boundaries are rounded up
  const test_case cases[] = {
      {0, 14285715},
      {retrace, 14285715},   // inside the retrace that ends at the first boundary
      {14285715, 28571429},  // exactly at a boundary: the next one
      {10 * second_ns - 1, 10 * second_ns},
      {10 * second_ns, 10 * second_ns + 14285715},
  };
  for (const test_case& c : cases) {
    headless_reset();
    platform_sleep_until_ns(c.now);
    wait_retrace();
    EXPECT_EQ(headless_time_ns(), c.expected) << "from " << c.now;
  }
}

// The three shown times are boundaries 2, 4 and 6, one frame slot (two retraces) apart. The last
// picture came from the third page, which was cleared first, so byte 2 holds 12 and byte 1 holds
// 0.
TEST_F(display_test, copies_to_the_screen_are_shown_one_frame_slot_apart) {
  const page_buffer owned = alloc_page();
  ASSERT_NE(owned, nullptr);
  uint8_t* page = owned.get();
  for (int i = 0; i < 3; ++i) {
    clear_page(page);
    page[i] = static_cast<uint8_t>(10 + i);
    copy_page(page, screen);
  }
  EXPECT_EQ(present_times, (std::vector<int64_t>{28571429, 57142858, 85714286}));
  EXPECT_EQ(last_screen[2], 12);
  EXPECT_EQ(last_screen[1], 0);
}

// Three frames are shown. The palette change is presented at once, at the same time as the first
// picture. After the second picture, entry 1's red (DAC byte 3) is 63.
TEST_F(display_test, palette_change_shows_on_the_old_picture_before_the_next_frame) {
  const page_buffer owned = alloc_page();
  ASSERT_NE(owned, nullptr);
  uint8_t* page = owned.get();
  clear_page(page);
  page[0] = 1;
  copy_page(page, screen);
  set_colour(1, 63, 0, 0);
  page[0] = 2;
  copy_page(page, screen);
  ASSERT_EQ(present_times.size(), 3u);
  // The palette is presented at once with the first picture, then the second picture follows.
  EXPECT_EQ(present_times[1], present_times[0]);
  EXPECT_EQ(last_screen[0], 2);
  EXPECT_EQ(last_dac[3], 63);
}

// The screen can be written, read and cleared through the same calls as an allocated page.
// Clearing the screen leaves the copy in the page untouched. Values are taken modulo 256.
TEST_F(display_test, screen_is_a_page_like_any_other) {
  const page_buffer owned = alloc_page();
  ASSERT_NE(owned, nullptr);
  uint8_t* page = owned.get();
  for (int i = 0; i < page_size; ++i) screen[i] = static_cast<uint8_t>(i * 7);
  copy_page(screen, page);
  EXPECT_EQ(page[63999], static_cast<uint8_t>(63999 * 7));
  clear_page(screen);
  EXPECT_EQ(std::count(screen, screen + page_size, 0), page_size);
  EXPECT_EQ(page[1234], static_cast<uint8_t>(1234 * 7));
}

}  // namespace

}  // namespace zelto
