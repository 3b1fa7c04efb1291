// capture_options.cpp: the command line, read with getopt_long, and the help text.
#include "tools/capture/capture_options.h"

#include <getopt.h>

#include <charconv>
#include <string_view>

namespace {

constexpr const char* usage_hint = "\nTry 'zelto-capture --help'.";

// Long options without a short form, numbered above every character.
enum option_id : int {
  opt_png = 256,
  opt_no_video,
  opt_log,
  opt_fps,
  opt_size,
  opt_rate,
  opt_frames,
  opt_positions,
  opt_data,
  opt_module,
};

const option long_options[] = {
    {"output", required_argument, nullptr, 'o'},
    {"png", required_argument, nullptr, opt_png},
    {"no-video", no_argument, nullptr, opt_no_video},
    {"log", required_argument, nullptr, opt_log},
    {"fps", required_argument, nullptr, opt_fps},
    {"size", required_argument, nullptr, opt_size},
    {"rate", required_argument, nullptr, opt_rate},
    {"frames", required_argument, nullptr, opt_frames},
    {"positions", required_argument, nullptr, opt_positions},
    {"data", required_argument, nullptr, opt_data},
    {"module", required_argument, nullptr, opt_module},
    {"help", no_argument, nullptr, 'h'},
    {nullptr, 0, nullptr, 0},
};

// The whole of `text` as a number within [low, high].
std::optional<int64_t> whole_number(std::string_view text, int64_t low, int64_t high) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high)
    return std::nullopt;
  return value;
}

// "A-B", "A-" (to the end) or "A" (that one alone).
std::optional<number_range> parse_range(std::string_view text) {
  constexpr int64_t largest = std::numeric_limits<int32_t>::max();
  const size_t dash = text.find('-');
  const auto first = whole_number(text.substr(0, dash), 0, largest);
  if (!first) return std::nullopt;
  if (dash == std::string_view::npos) return number_range{*first, *first};
  if (dash + 1 == text.size()) return number_range{*first};
  const auto last = whole_number(text.substr(dash + 1), *first, largest);
  if (!last) return std::nullopt;
  return number_range{*first, *last};
}

// "WxH", both even (the video's colour planes are half size).
bool parse_size(std::string_view text, capture_options& options) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  const auto width = whole_number(text.substr(0, x), 2, 7680);
  const auto height = whole_number(text.substr(x + 1), 2, 4320);
  if (!width || !height || *width % 2 != 0 || *height % 2 != 0) return false;
  options.width = static_cast<int>(*width);
  options.height = static_cast<int>(*height);
  return true;
}

parsed_command_line bad(const std::string& what) {
  return {std::nullopt, "zelto-capture: " + what + usage_hint, 2};
}

// Applies one option and its argument; returns an error text, or nothing when it was good.
std::optional<std::string> apply(int id, std::string_view argument, capture_options& options) {
  const auto number = [&](int64_t low, int64_t high, int& into) -> std::optional<std::string> {
    const auto value = whole_number(argument, low, high);
    if (!value) return "wants a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    into = static_cast<int>(*value);
    return std::nullopt;
  };
  const auto range = [&](number_range& into) -> std::optional<std::string> {
    const auto value = parse_range(argument);
    if (!value) return std::string("wants a range such as 100-250, 100- or 100");
    into = *value;
    return std::nullopt;
  };
  switch (id) {
    case 'o':
      options.output = output_kind::mp4;
      options.output_path = argument;
      return std::nullopt;
    case opt_png:
      options.output = output_kind::png;
      options.output_path = argument;
      return std::nullopt;
    case opt_no_video:
      options.output = output_kind::none;
      return std::nullopt;
    case opt_log:
      options.log_path = argument;
      return std::nullopt;
    case opt_fps:
      return number(1, 240, options.fps);
    case opt_size:
      if (parse_size(argument, options)) return std::nullopt;
      return std::string("wants a size such as 1440x1080, both even, at most 7680x4320");
    case opt_rate:
      return number(8000, 96000, options.rate);
    case opt_frames:
      return range(options.frames);
    case opt_positions:
      return range(options.positions);
    case opt_data:
      options.data_file = argument;
      return std::nullopt;
    default:  // opt_module
      options.module_file = argument;
      return std::nullopt;
  }
}

}  // namespace

parsed_command_line parse_command_line(const std::vector<std::string>& arguments) {
  std::vector<std::string> words = arguments;
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(words.size());

  capture_options options;
  optind = 0;  // glibc: start afresh, so that the command line can be read more than once
  opterr = 0;
  for (;;) {
    int index = -1;
    const int id = getopt_long(argc, argv.data(), ":o:h", long_options, &index);
    if (id == -1) break;
    if (id == 'h') return {std::nullopt, help_text(), 0};
    const std::string name = argv[optind - 1];
    if (id == '?') return bad("unknown option " + name);
    if (id == ':') return bad(name + " needs a value");
    if (const auto error = apply(id, optarg != nullptr ? optarg : "", options)) {
      return bad(std::string("--") + long_options[index < 0 ? 0 : index].name + " " + *error + ", not \"" +
                 (optarg != nullptr ? optarg : "") + "\"");
    }
  }
  if (optind < argc) return bad(std::string("unexpected argument \"") + argv[optind] + "\"");
  return {options, "", 0};
}

std::string help_text() {
  return R"(Usage: zelto-capture [OPTION]...
Plays the show as the program zelto does, from zelto.dat and zeltomod.s3m in the current folder,
and records it to a video file, frame by frame and in step with its music. Nothing depends on the
speed of the machine: the clock is the music's own rendering, so the same files give the same
video, byte for byte, on every run.

Output (one of):
  -o, --output FILE     an MP4 file, H.264 video and AAC sound, encoded by ffmpeg  [zelto.mp4]
      --png FOLDER      a new folder of PNG pictures (frame-000000.png, ...) and sound.wav
      --no-video        every frame and its sound made, none written: with --log, a quick
                        way to compare runs
An output is written under its name with ".partial" added, and renamed when it is complete;
a capture that fails removes it.

Picture and sound:
      --fps N           video frames per second, and the show's frame pacing  [35]
      --size WxH        the video's size in pixels (even numbers); the picture keeps the 4:3
                        shape it had on a monitor, pixels repeated, black bars where needed  [1440x1080]
      --rate HZ         the music's mixing rate, 8000 to 96000  [44100]

Range (the show always plays from its start; only the frames in range are written):
      --frames A-B      video frames A to B, counted from 0 ("A-": to the end; "A": that one)
      --positions A-B   the frames at which the song is at order positions A to B

Files:
      --data FILE       the data file  [zelto.dat]
      --module FILE     the music module  [zeltomod.s3m]
      --log FILE        the frame log: one line per video frame written (see below)
  -h, --help            this text, then end

The clock: music time t is the number of samples mixed since the music started, divided by the
mixing rate; a reading of the music at time t gives the order position and row of the latest row
that started at or before t. A copy of a page to the screen takes the next frame slot (t becomes
the smallest multiple of 1/fps after t); a wait on the music moves t to the start of the first row
that meets it; a wait for the retrace moves t to the next multiple of 1/70 s. Video frame k shows
the screen and the palette as they stand at time k/fps, with the sound mixed from k/fps to
(k+1)/fps. The video ends when the show shuts down.

Frame log columns: frame number; music time k/fps in seconds; order position and row at that
time; scene (1 to 8, 0 before the first); copies to the screen so far; CRC-32 (zlib) of the
64000 screen bytes; CRC-32 of the 768 palette bytes, 6-bit values as loaded.

Messages and exit status are the show's for a missing data file or a bad module. The capture's own
errors (ffmpeg missing, an output that cannot be written, a full disk, a song that never reaches
the show's end) end it with status 1, the partial output removed.
)";
}
