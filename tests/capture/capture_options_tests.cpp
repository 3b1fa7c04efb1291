// The command line of zelto-capture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/capture/capture_options.h"

namespace {

parsed_command_line parse(std::vector<std::string> words) {
  words.insert(words.begin(), "zelto-capture");
  return parse_command_line(words);
}

// The defaults are a 4:3 picture at full HD height, paced at 35 frames per second, with sound at
// 44100 Hz. Frame 0, scene 0 and position 1,000,000 all fall inside the default ranges, so by
// default nothing is cut from either end of the run.
TEST(capture_options, defaults_are_the_shows_pace_and_a_full_hd_height_mp4) {
  const parsed_command_line c = parse({});
  ASSERT_TRUE(c.options);
  EXPECT_EQ(c.options->output, output_kind::mp4);
  EXPECT_EQ(c.options->output_path, "zelto.mp4");
  EXPECT_EQ(c.options->fps, 35);
  EXPECT_EQ(c.options->width, 1440);
  EXPECT_EQ(c.options->height, 1080);
  EXPECT_EQ(c.options->rate, 44100);
  EXPECT_EQ(c.options->data_file, "zelto.dat");
  EXPECT_EQ(c.options->module_file, "zeltomod.s3m");
  EXPECT_TRUE(c.options->frames.contains(0));
  EXPECT_TRUE(c.options->positions.contains(1'000'000));
  EXPECT_TRUE(c.options->scenes.contains(0));
}

// Options are given both as "--fps=60" and as "--size 640x480", so both forms must parse. A range
// with no end, such as "4-", holds 20 but not 3.
TEST(capture_options, reads_every_option) {
  const parsed_command_line c =
      parse({"--png", "frames", "--fps=60", "--size", "640x480", "--rate", "48000", "--frames", "10-20",
             "--positions", "4-", "--data", "a.dat", "--module=b.s3m", "--log", "frames.log"});
  ASSERT_TRUE(c.options) << c.message;
  EXPECT_EQ(c.options->output, output_kind::png);
  EXPECT_EQ(c.options->output_path, "frames");
  EXPECT_EQ(c.options->fps, 60);
  EXPECT_EQ(c.options->width, 640);
  EXPECT_EQ(c.options->height, 480);
  EXPECT_EQ(c.options->rate, 48000);
  EXPECT_EQ(c.options->frames.first, 10);
  EXPECT_EQ(c.options->frames.last, 20);
  EXPECT_EQ(c.options->positions.first, 4);
  EXPECT_FALSE(c.options->positions.contains(3));
  EXPECT_TRUE(c.options->positions.contains(20));
  EXPECT_EQ(c.options->data_file, "a.dat");
  EXPECT_EQ(c.options->module_file, "b.s3m");
  EXPECT_EQ(c.options->log_path, "frames.log");

  // A scene range open at its end, such as "6-", is closed at scene 8, the last scene, rather than
  // left open like the positions range.
  const parsed_command_line scenes = parse({"--scenes", "3-5"});
  ASSERT_TRUE(scenes.options) << scenes.message;
  EXPECT_EQ(scenes.options->scenes.first, 3);
  EXPECT_EQ(scenes.options->scenes.last, 5);
  const parsed_command_line scenes_on = parse({"--scenes", "6-"});
  ASSERT_TRUE(scenes_on.options) << scenes_on.message;
  EXPECT_EQ(scenes_on.options->scenes.first, 6);
  EXPECT_EQ(scenes_on.options->scenes.last, 8);

  // A single number is a range of one: "--frames 7" holds frame 7 but not 8. "--no-video" sets the
  // output kind to none.
  const parsed_command_line single = parse({"--no-video", "--frames", "7"});
  ASSERT_TRUE(single.options);
  EXPECT_EQ(single.options->output, output_kind::none);
  EXPECT_TRUE(single.options->frames.contains(7));
  EXPECT_FALSE(single.options->frames.contains(8));
}

// Every refusal gives no options and status 2. Its message must hold the case's text and point at
// --help.
TEST(capture_options, refuses_what_it_cannot_use_and_says_why) {
  struct test_case {
    std::vector<std::string> words;
    std::string says;
  };
  // The bounds are probed one step outside: 7999 and 49171 around the rate's 8000 to 49170, and 0
  // and 9 around the scenes' 1 to 8. Ranges given in reverse, such as "20-10" or "5-3", are
  // refused rather than swapped.
  const test_case cases[] = {
      {{"--fps", "0"}, "--fps wants a whole number from 1 to 240, not \"0\""},
      {{"--fps", "35x"}, "--fps wants a whole number"},
      {{"--size", "1441x1080"}, "--size wants a size such as 1440x1080, both even"},
      {{"--size", "1440"}, "--size wants a size"},
      {{"--rate", "7999"}, "--rate wants a whole number from 8000 to 49170, not \"7999\""},
      {{"--rate", "49171"}, "--rate wants a whole number from 8000 to 49170, not \"49171\""},
      {{"--frames", "20-10"}, "--frames wants a range"},
      {{"--positions", "x"}, "--positions wants a range"},
      {{"--scenes", "5-3"}, "--scenes wants scenes from 1 to 8 such as 3-5, 3- or 3, not \"5-3\""},
      {{"--scenes", "2-x"}, "--scenes wants scenes from 1 to 8"},
      {{"--scenes", "0-8"}, "--scenes wants scenes from 1 to 8"},
      {{"--scenes", "9"}, "--scenes wants scenes from 1 to 8"},
      {{"--scenes", "3-9"}, "--scenes wants scenes from 1 to 8"},
      {{"--fps"}, "--fps needs a value"},
      {{"--colour"}, "unknown option --colour"},
      {{"out.mp4"}, "unexpected argument \"out.mp4\""},
  };
  // Only part of each message is matched, so one text such as "--fps wants a whole number" covers
  // a message that goes on to quote the value.
  for (const test_case& c : cases) {
    const parsed_command_line r = parse(c.words);
    EXPECT_FALSE(r.options) << c.says;
    EXPECT_EQ(r.status, 2) << c.says;
    EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("--help"), std::string::npos) << r.message;
  }
}

// --help is not an error: the status is 0 and no options come back. The help must name every
// option, the 1/70 s clock, CRC-32 and the .partial names.
TEST(capture_options, help_describes_the_options_and_the_clock) {
  const parsed_command_line r = parse({"--help"});
  EXPECT_FALSE(r.options);
  EXPECT_EQ(r.status, 0);
  for (const char* word : {"--output", "--png", "--fps", "--size", "--rate", "--frames", "--positions",
                           "--scenes", "--log", "--data", "--module", "1/70 s", "CRC-32", ".partial"})
    EXPECT_NE(r.message.find(word), std::string::npos) << word;
}

}  // namespace
