// zelto-capture from the outside, on the fast variant of the song: the frame log against libxmp's
// own timeline, the video's length and streams, the PNG frames' colours, and every way it can fail.
#include <gtest/gtest.h>
#include <png.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/capture/libxmp_reference.h"
#include "tests/capture/run_capture_program.h"
#include "tests/platform/s3m_writer.h"
#include "tools/capture/video_clock.h"

namespace {

namespace fs = std::filesystem;

// The line the run writes before its report; where the log is a file, it is all of standard
// output.
const std::string sign_off = "Haldorn - Vimmelkoor...";

// A data file holding only the first picture: its palette (entry i is i, 3i and 63 - i, each cut
// to 6 bits) and its 64000 pixels ((x + 3y) mod 256); every later byte reads as 255.
std::string first_picture_data() {
  // The file is named after the process id and built once, so every test in this process shares
  // it; TearDown leaves it alone. It holds a 768-byte palette and then the 320x200 pixels, 64768
  // bytes in all.
  const fs::path path =
      fs::temp_directory_path() / ("zelto-capture-picture-" + std::to_string(getpid()) + ".dat");
  if (fs::exists(path)) return path.string();
  std::ofstream out(path, std::ios::binary);
  for (int i = 0; i < 256; ++i)
    out << static_cast<char>(i & 63) << static_cast<char>(i * 3 & 63) << static_cast<char>(63 - (i & 63));
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) out << static_cast<char>((x + 3 * y) & 255);
  return path.string();
}

// The first picture's colour at page pixel (x, y), widened from 6 to 8 bits.
std::vector<uint8_t> first_picture_colour(int x, int y) {
  // For example, pixel (10, 2) has index 16 and colour entry 16.
  const int i = (x + 3 * y) & 255;
  std::vector<uint8_t> rgb;
  for (const int six : {i & 63, i * 3 & 63, 63 - (i & 63)})
    rgb.push_back(static_cast<uint8_t>(six << 2 | six >> 4));
  return rgb;
}

std::string read_text(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct log_line {
  int64_t frame;
  std::string time;
  int position, row, scene;
  int64_t copies;
  std::string screen_crc, palette_crc;
};

// Checks the header, then reads eight whitespace-separated fields per line until a read fails.
// Time and CRCs are kept as text so that they compare exactly as printed.
std::vector<log_line> read_log(const fs::path& path) {
  std::ifstream in(path);
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "# frame time_s position row scene copies screen_crc32 palette_crc32");
  std::vector<log_line> lines;
  log_line l;
  while (in >> l.frame >> l.time >> l.position >> l.row >> l.scene >> l.copies >> l.screen_crc >>
         l.palette_crc)
    lines.push_back(l);
  return lines;
}

// The show ends when the song first reaches position 20: its final hold waits for that row.
int64_t show_end_ns(const std::vector<reference_row>& rows, int rate) {
  // Times the first row at position 20 or later. It gives -1 when the song never gets there, which
  // callers catch with ASSERT_GT.
  for (const reference_row& r : rows)
    if (r.position >= 20) return sample_ns(r.first_sample, rate);
  return -1;
}

// Uses libpng's simplified API, which converts any PNG to 8-bit RGB. On failure it returns an
// empty vector and leaves width and height as they were.
std::vector<uint8_t> read_png_rgb(const fs::path& path, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) return {};
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return rgb;
}

class capture_program : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const fs::path& folder : folders) fs::remove_all(folder);
  }
  fs::path folder_with(const std::string& data, const std::string& module) {
    folders.push_back(show_folder("program", data, module));
    return folders.back();
  }
  // The shared first-picture data with the fast song, in a folder that TearDown removes.
  fs::path show() { return folder_with(first_picture_data(), fast_module()); }

  std::vector<fs::path> folders;
};

// One run writes no pictures and the other writes PNGs at a small size. Identical logs show the
// log does not depend on the output kind.
TEST_F(capture_program, two_captures_give_the_same_frame_log_whatever_they_write) {
  const fs::path folder = show();
  const capture_result a = run_capture_program(folder, {"--no-video", "--log", "a.log"});
  const capture_result b =
      run_capture_program(folder, {"--png", "frames", "--size", "320x240", "--log", "b.log"});
  for (const capture_result& r : {a, b}) {
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, sign_off + "\n");
    // A carriage return would mean a progress bar was drawn, but standard error is not a terminal
    // here.
    EXPECT_EQ(r.err.find('\r'), std::string::npos) << "a progress bar where there is no terminal";
  }
  EXPECT_GT(read_log(folder / "a.log").size(), 400u);
  EXPECT_EQ(read_text(folder / "a.log"), read_text(folder / "b.log"));
}

TEST_F(capture_program, the_frame_log_follows_libxmps_timeline_to_the_shows_end) {
  struct test_case {
    int fps, rate;
  };
  // Two paces and rates, so the check does not rest on 44100 / 35 coming out as a whole 1260
  // samples.
  for (const test_case c : {test_case{35, 44100}, test_case{50, 48000}}) {
    const std::vector<reference_row> rows = libxmp_rows(fast_module(), c.rate);
    const int64_t end_ns = show_end_ns(rows, c.rate);
    ASSERT_GT(end_ns, 0);
    const fs::path folder = show();
    const capture_result r =
        run_capture_program(folder, {"--no-video", "--log", "frames.log", "--fps", std::to_string(c.fps),
                                     "--rate", std::to_string(c.rate)});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<log_line> lines = read_log(folder / "frames.log");

    // One frame for each multiple of 1/fps before the show ends, and no more.
    int64_t frames = 0;
    while (frame_start_ns(frames, c.fps) < end_ns) ++frames;
    // One line per frame whose start is before the show's end: a frame starting exactly at end_ns
    // is not logged.
    ASSERT_EQ(static_cast<int64_t>(lines.size()), frames) << c.fps << " fps";
    int previous_scene = 0;
    int64_t previous_copies = 0;
    for (const log_line& l : lines) {
      // The frame's index comes from its position in the vector, and it must equal the logged
      // frame number.
      const int64_t k = &l - lines.data();
      ASSERT_EQ(l.frame, k);
      char time[32];
      // The time is k / fps cut down, not rounded, to whole microseconds. At 35 fps frame 1 is
      // 28571.43 µs, printed as 0.028571.
      std::snprintf(time, sizeof time, "%.6f", std::floor(static_cast<double>(k) * 1e6 / c.fps) / 1e6);
      EXPECT_EQ(l.time, time) << k;
      // The row libxmp is playing at the frame's start, found from its own sample timeline at the
      // same rate.
      const reference_row& heard = row_at(rows, frame_start_ns(k, c.fps), c.rate);
      ASSERT_EQ(l.position, heard.position) << c.fps << " fps, frame " << k;
      ASSERT_EQ(l.row, heard.row) << c.fps << " fps, frame " << k;
      // Scenes and the copies count may stay the same or grow between frames, never fall.
      EXPECT_GE(l.scene, previous_scene) << k;
      EXPECT_GE(l.copies, previous_copies) << k;
      previous_scene = l.scene;
      previous_copies = l.copies;
    }
    // The last frame starts before the song reaches position 20, so it still shows scene 8 at
    // position 19.
    EXPECT_EQ(lines.back().scene, 8);
    EXPECT_EQ(lines.back().position, 19);
  }
}

TEST_F(capture_program, the_video_lasts_as_long_as_the_show_and_its_streams_start_together) {
  // No --fps or --rate is given below, so the defaults of 35 and 44100 apply and must match this
  // end.
  const int64_t end_ns = show_end_ns(libxmp_rows(fast_module(), 44100), 44100);
  const fs::path folder = show();
  const capture_result r = run_capture_program(folder, {"-o", "show.mp4", "--size", "320x240"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(files_in(folder), (std::vector<std::string>{"show.mp4", "zelto.dat", "zeltomod.s3m"}));
  // The same files give the same video, byte for byte.
  ASSERT_EQ(run_capture_program(folder, {"-o", "again.mp4", "--size", "320x240"}).status, 0);
  // A second video from the same inputs must be byte-identical, so nothing in the output may
  // depend on the clock or on chance.
  EXPECT_TRUE(read_text(folder / "show.mp4") == read_text(folder / "again.mp4"));

  const std::string probe =
      "ffprobe -v error -show_entries stream=codec_name,start_time:format=duration "
      "-of default=noprint_wrappers=1 " +
      (folder / "show.mp4").string();
  std::FILE* pipe = popen(probe.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::vector<std::string> codecs;
  std::vector<double> starts;
  double duration = -1;
  char line[256];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    const std::string text(line);
    // The value lies between the first '=' and the newline.
    const std::string value = text.substr(text.find('=') + 1, text.find('\n') - text.find('=') - 1);
    if (text.rfind("codec_name=", 0) == 0) codecs.push_back(value);
    if (text.rfind("start_time=", 0) == 0) starts.push_back(std::stod(value));
    if (text.rfind("duration=", 0) == 0) duration = std::stod(value);
  }
  EXPECT_EQ(pclose(pipe), 0);
  EXPECT_EQ(codecs, (std::vector<std::string>{"h264", "aac"}));
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_NEAR(starts[0], starts[1], 0.001);
  EXPECT_NEAR(starts[0], 0.0, 0.001);
  // The container's length may differ from the show's by at most one frame at 35 fps.
  EXPECT_NEAR(duration, static_cast<double>(end_ns) / 1e9, 1.0 / 35);
}

TEST_F(capture_program, png_frames_show_the_pictures_in_their_palette_colours) {
  const fs::path folder = show();
  const capture_result r =
      run_capture_program(folder, {"--png", "frames", "--size", "320x240", "--frames", "0-2"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(files_in(folder / "frames"), (std::vector<std::string>{"frame-000000.png", "frame-000001.png",
                                                                   "frame-000002.png", "sound.wav"}));

  int width = 0, height = 0;
  // Frame 0: the graphics mode just selected, all colour 0 with the DAC cleared.
  const std::vector<uint8_t> first = read_png_rgb(folder / "frames" / "frame-000000.png", width, height);
  ASSERT_EQ(first.size(), 320u * 240u * 3u);
  // Every byte is 0, so every pixel is black.
  EXPECT_EQ(std::count(first.begin(), first.end(), 0), 320 * 240 * 3);
  // Frame 1: the first picture, copied at the first frame slot after the palette was loaded.
  const std::vector<uint8_t> picture = read_png_rgb(folder / "frames" / "frame-000001.png", width, height);
  ASSERT_EQ(width, 320);
  ASSERT_EQ(height, 240);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const auto at = picture.begin() + (y * width + x) * 3;
      // Only height is scaled: output row y shows page row y * 200 / 240. For example, row 6 shows
      // page row 5, and row 239 shows page row 199.
      ASSERT_EQ(std::vector<uint8_t>(at, at + 3), first_picture_colour(x, y * 200 / 240)) << x << "," << y;
    }
  // Frame 2 holds the picture: the same file again.
  EXPECT_EQ(read_png_rgb(folder / "frames" / "frame-000002.png", width, height), picture);
  // The sound of the three frames: the first 3 x 1260 samples of the song as libxmp mixes it.
  SF_INFO info{};
  SNDFILE* sound = sf_open((folder / "frames" / "sound.wav").c_str(), SFM_READ, &info);
  ASSERT_NE(sound, nullptr);
  // 3 frames of 1260 samples, 44100 / 35 each.
  EXPECT_EQ(info.frames, 3 * 1260);
  EXPECT_EQ(info.samplerate, 44100);
  EXPECT_EQ(info.channels, 2);
  std::vector<int16_t> samples(3 * 1260 * 2);
  EXPECT_EQ(sf_readf_short(sound, samples.data(), 3 * 1260), 3 * 1260);
  sf_close(sound);
  // The capture's sound must equal libxmp's own mix sample for sample, with no delay and no
  // offset.
  EXPECT_EQ(samples, libxmp_sound(fast_module(), 44100, 3 * 1260));

  // Wider than 4:3: the same picture between black bars 20 pixels wide.
  ASSERT_EQ(run_capture_program(folder, {"--png", "wide", "--size", "360x240", "--frames", "1"}).status, 0);
  const std::vector<uint8_t> wide = read_png_rgb(folder / "wide" / "frame-000001.png", width, height);
  ASSERT_EQ(width, 360);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const auto at = wide.begin() + (y * width + x) * 3;
      const std::vector<uint8_t> expected =
          x < 20 || x >= 340 ? std::vector<uint8_t>{0, 0, 0} : first_picture_colour(x - 20, y * 200 / 240);
      ASSERT_EQ(std::vector<uint8_t>(at, at + 3), expected) << x << "," << y;
    }
}

// Each case runs in a fresh folder and snapshots its files first. Whatever fails, the folder must
// end as it began, with no partial file or folder left.
TEST_F(capture_program, failures_say_what_went_wrong_and_leave_no_partial_output) {
  struct test_case {
    const char* name;
    bool data, module_ok;
    std::vector<std::string> arguments;
    capture_run_options run;
    int status;
    std::vector<std::string> says;  // parts of standard error (ffmpeg may have spoken first)
  };
  // The byte limits are chosen so each output fails partway through. "interrupted" expects 130,
  // which is 128 plus SIGINT's number, 2.
  const test_case cases[] = {
      {"no module", true, false, {}, {}, 1, {"MIDAS Error: ", "zeltomod.s3m"}},
      {"no ffmpeg",
       true,
       true,
       {},
       with_environment("PATH=/nonexistent"),
       1,
       {"zelto-capture: ", "ffmpeg", "--png"}},
      {"no output folder",
       true,
       true,
       {"-o", "/nonexistent/show.mp4"},
       {},
       1,
       {"zelto-capture: Cannot write the video file /nonexistent/show.mp4: No such file or directory"}},
      {"output folder in use", true, true, {"--png", "."}, {}, 1, {"zelto-capture: ", "not empty"}},
      {"full disk, pictures",
       true,
       true,
       {"--png", "frames", "--size", "320x240"},
       limited_to(200'000),
       1,
       {"zelto-capture: Cannot write the ", " frames.partial-", "File too large", "removed"}},
      {"full disk, video",
       true,
       true,
       {"-o", "show.mp4", "--size", "320x240"},
       limited_to(20'000),
       1,
       {"zelto-capture: ffmpeg", "removed"}},
      {"full disk, log",
       true,
       true,
       {"--no-video", "--log", "frames.log"},
       limited_to(5'000),
       1,
       {"zelto-capture: Cannot write the frame log", "File too large", "removed"}},
      {"interrupted",
       true,
       true,
       {"-o", "show.mp4"},
       interrupted_after(0.5),
       128 + 2,
       {"zelto-capture: interrupted", "removed"}},
  };
  for (const test_case& c : cases) {
    const fs::path folder = folder_with(c.data ? first_picture_data() : "", c.module_ok ? fast_module() : "");
    const std::vector<std::string> before = files_in(folder);
    const capture_result r = run_capture_program(folder, c.arguments, c.run);
    EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err;
    for (const std::string& part : c.says)
      EXPECT_NE(r.err.find(part), std::string::npos) << c.name << ": " << r.err;
    EXPECT_EQ(files_in(folder), before) << c.name;
  }
}

TEST_F(capture_program, on_a_terminal_a_progress_bar_runs_and_makes_way_for_the_sign_off) {
  const fs::path folder = show();
  // script(1) gives the program a terminal and keeps what it wrote there.
  const std::string command = "cd " + folder.string() + " && script -qec '" + ZELTO_CAPTURE +
                              " --no-video' typescript >/dev/null 2>&1";
  // script's typescript keeps the terminal's own line endings, so newlines appear there as "\r\n".
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string screen = read_text(folder / "typescript");
  // "\r[#" is the bar being redrawn from the start of its line.
  EXPECT_NE(screen.find("\r[#"), std::string::npos) << screen;
  EXPECT_NE(screen.find(" frames  "), std::string::npos) << screen;
  // A bar's line is cleared with "\r\033[K" before the sign-off is written over it.
  EXPECT_NE(screen.find("x real time"), std::string::npos) << screen;
  // The bar's line is cleared before the sign-off, and the report goes on the next line.
  EXPECT_NE(screen.find("\r\033[KHaldorn - Vimmelkoor...\r\nzelto-capture: made "), std::string::npos)
      << screen;
}

// The show's own search for the data file runs before anything else is written.
TEST_F(capture_program, a_missing_data_file_gives_the_shows_own_texts_and_no_video) {
  const fs::path folder = folder_with("", fast_module());
  const capture_result r = run_capture_program(folder, {"-o", "show.mp4"});
  EXPECT_EQ(r.status, 1);
  // Searched for as the show searches: the folders named first, on a line of their own.
  EXPECT_EQ(r.err.rfind("Looked for zelto.dat, a regular file or a link to one, in the current folder (", 0),
            0u)
      << r.err;
  EXPECT_TRUE(r.err.ends_with(": not there.\nCannot open demo datafile.\n")) << r.err;
  // Here the sign-off has no newline after it on standard output.
  EXPECT_EQ(r.out, sign_off);
  // A failed open of the data file leaves no video file, partial or whole.
  EXPECT_EQ(files_in(folder), std::vector<std::string>{"zeltomod.s3m"});
}

TEST_F(capture_program, a_song_that_never_reaches_the_shows_end_stops_the_capture) {
  // short_module ends before position 20, so the show's final hold can never finish. The capture
  // must stop and remove its partial frames folder.
  const fs::path folder = folder_with(first_picture_data(), short_module());
  const capture_result r = run_capture_program(folder, {"--png", "frames", "--size", "320x240"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("without reaching position 20"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("removed"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, sign_off + "\n");
  EXPECT_EQ(files_in(folder), (std::vector<std::string>{"zelto.dat", "zeltomod.s3m"}));
}

TEST_F(capture_program, a_wait_that_is_never_met_is_named_though_the_song_passes_position_20) {
  // Every pattern breaks at row 16: the song plays through 24 positions, but the first picture's
  // wait for position 1, row 32 never returns.
  s3m_song song = plain_song(24);
  // speed 1 and tempo 255 make the rows go by as fast as S3M allows, so the run is short.
  for (auto& pattern : song.patterns) pattern.push_back({16, 1, 255, 3, 0});
  song.speed = 1;
  song.tempo = 255;
  const fs::path folder = folder_with(first_picture_data(), "");
  write_s3m(folder / "zeltomod.s3m", song);
  const capture_result r = run_capture_program(folder, {"--no-video"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("after position 23, before the show's wait for position 1, row 32 was met: the show "
                       "would wait for ever; the partial output was removed"),
            std::string::npos)
      << r.err;
  // The unmet wait must be named instead of the usual "position 20" message, since the song did
  // pass position 20.
  EXPECT_EQ(r.err.find("position 20"), std::string::npos) << r.err;
}

TEST_F(capture_program, a_range_writes_only_its_frames_as_the_whole_run_would_have) {
  const fs::path folder = show();
  // One whole run serves as the reference; then one run is cut by frame number and one by song
  // position.
  ASSERT_EQ(run_capture_program(folder, {"--no-video", "--log", "all.log"}).status, 0);
  ASSERT_EQ(run_capture_program(folder, {"--no-video", "--log", "frames.log", "--frames", "100-140"}).status,
            0);
  ASSERT_EQ(
      run_capture_program(folder, {"--no-video", "--log", "positions.log", "--positions", "7-8"}).status, 0);
  const std::vector<log_line> all = read_log(folder / "all.log");
  const std::vector<log_line> frames = read_log(folder / "frames.log");
  const std::vector<log_line> positions = read_log(folder / "positions.log");
  // Frames 100 to 140 are 41 frames, each matching the whole run's CRCs at the same index. So a
  // cut run draws its frames just as the full run would.
  ASSERT_EQ(frames.size(), 41u);
  for (const log_line& l : frames) {
    const log_line& whole = all.at(static_cast<size_t>(l.frame));
    EXPECT_EQ(l.frame, whole.frame);
    EXPECT_EQ(l.screen_crc, whole.screen_crc) << l.frame;
    EXPECT_EQ(l.palette_crc, whole.palette_crc) << l.frame;
  }
  EXPECT_EQ(frames.front().frame, 100);
  // Every frame of the whole run at position 7 or 8 must appear in the positions run, and no other
  // frame.
  const auto in_range = std::count_if(all.begin(), all.end(),
                                      [](const log_line& l) { return l.position == 7 || l.position == 8; });
  ASSERT_EQ(static_cast<long>(positions.size()), in_range);
  for (const log_line& l : positions)
    EXPECT_EQ(l.screen_crc, all.at(static_cast<size_t>(l.frame)).screen_crc);
}

}  // namespace
