// capture_options.cpp: the command line, read with CLI11, and the help text.
#include "tools/capture/capture_options.h"

#include <charconv>
#include <string_view>

#include "programs/command_line/command_line_reading.h"
#include "programs/command_line/program_version.h"
#include "tools/capture/output_file.h"

using zelto::command_line_outcome;
using zelto::follow_conventions;
using zelto::parse_size;
using zelto::program_version;
using zelto::read_command_line;
using zelto::size_pair;
using zelto::wanting;
using zelto::whole_number_from;

namespace {

// Accepts only text that from_chars reads to its very end and that lies in low..high inclusive,
// e.g. "12" passes while "12x", "" and "+5" give nothing; a leading minus is read but then fails
// the low bound wherever low is 0 or more.
std::optional<int64_t> whole_number(std::string_view text, int64_t low, int64_t high) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high)
    return std::nullopt;
  return value;
}

// "A-B", "A-" (to the end) or "A" (that one alone).
std::optional<number_range> parse_range(std::string_view text) {
  // Range ends are held to the int32_t range, so no value typed can equal the int64_t maximum that
  // marks an open end.
  constexpr int64_t largest = std::numeric_limits<int32_t>::max();
  // Traces: "100-250" splits at 3 into 100 and 250; "100-" has the dash last and leaves `last`
  // open; "100" has no dash, so substr takes the whole text and gives 100..100; "-5" has an empty
  // first part and is refused.
  const size_t dash = text.find('-');
  const auto first = whole_number(text.substr(0, dash), 0, largest);
  if (!first) return std::nullopt;
  if (dash == std::string_view::npos) return number_range{*first, *first};
  if (dash + 1 == text.size()) return number_range{*first};
  // `last` is read with `first` as its lower bound, so "250-100" is refused; a second dash, as in
  // "1-2-3", leaves "2-3", which from_chars does not read through and so is refused.
  const auto last = whole_number(text.substr(dash + 1), *first, largest);
  if (!last) return std::nullopt;
  return number_range{*first, *last};
}

// A range of the scenes 1 to 8: "A-B", "A-" or "A".
std::optional<number_range> parse_scenes(std::string_view text) {
  // "3-" comes back from parse_range open-ended and is closed at 8, giving 3..8; "0" and "9" fail
  // the first bound, "5-9" fails the last, and "6-4" was already refused by parse_range.
  const std::optional<number_range> range = parse_range(text);
  if (!range || range->first < 1 || range->first > 8) return std::nullopt;
  if (range->last == std::numeric_limits<int64_t>::max()) return number_range{range->first, 8};
  if (range->last > 8) return std::nullopt;
  return range;
}

// "WxH", both even (the video's colour planes are half size).
std::optional<size_pair> video_size(const std::string& text) {
  return parse_size(text, 2, 2, 7680, 4320, true);
}

// A file named on the command line: the option that named it, or what it is, and its name.
struct named_file {
  const char* naming;
  std::string path;
};

// The check only refuses an empty value; `what` is the wording handed to wanting to say what was
// expected.
CLI::Validator naming_a(const char* what) {
  return wanting([](const std::string& text) { return !text.empty(); }, what);
}

// CLI11 runs an option's checks before its callback, so the dereference of parse_range's result
// only ever sees text that parsed; `into` is captured by reference and must outlive the parse.
void add_range(CLI::App& app, const char* name, number_range& into) {
  app.add_option_function<std::string>(name, [&into](const std::string& text) { into = *parse_range(text); })
      ->check(wanting([](const std::string& text) { return parse_range(text).has_value(); },
                      "a range such as 100-250, 100- or 100"));
}

}  // namespace

parsed_command_line parse_command_line(const std::vector<std::string>& arguments) {
  // The callbacks below write into this local through references, so they only take effect inside
  // read_command_line; options not given keep the defaults of capture_options.
  capture_options options;
  CLI::App app("", "zelto-capture");
  follow_conventions(app, program_version());

  // One output: CLI11 would apply them in its own order, not the command line's.
  CLI::Option* mp4 = app.add_option_function<std::string>("-o,--output",
                                                          [&options](const std::string& path) {
                                                            options.output = output_kind::mp4;
                                                            options.output_path = path;
                                                          })
                         ->check(naming_a("a file"));
  // With each output option excluding the others, at most one of -o, --png and --no-video appears,
  // so whichever callback runs decides the kind and path alone; with none, the defaults give an
  // MP4 named zelto.mp4.
  CLI::Option* png = app.add_option_function<std::string>("--png",
                                                          [&options](const std::string& folder) {
                                                            options.output = output_kind::png;
                                                            options.output_path = folder;
                                                          })
                         ->check(naming_a("a folder"))
                         ->excludes(mp4);
  app.add_flag_callback("--no-video", [&options] { options.output = output_kind::none; })
      ->excludes(mp4)
      ->excludes(png);
  // "-" passes, as it is non-empty; it is kept as given, with no separate meaning here.
  app.add_option("--log", options.log_path)->check(naming_a("a file, or - for standard output"));
  app.add_option("--fps", options.fps)->check(whole_number_from(1, 240));
  app.add_option_function<std::string>("--size",
                                       [&options](const std::string& text) {
                                         // Dereferenced without a test because the check below,
                                         // run first, accepts only text that video_size reads.
                                         const size_pair size = *video_size(text);
                                         options.width = size.width;
                                         options.height = size.height;
                                       })
      ->check(wanting([](const std::string& text) { return video_size(text).has_value(); },
                      "a size such as 1440x1080, both even, at most 7680x4320"));
  // The bounds are the header's lowest_rate and highest_rate, which the help text repeats as 8000
  // to 49170.
  app.add_option("--rate", options.rate)->check(whole_number_from(lowest_rate, highest_rate));
  add_range(app, "--frames", options.frames);
  add_range(app, "--positions", options.positions);
  // Same pattern as add_range, with parse_scenes closing the range to 1..8.
  app.add_option_function<std::string>(
         "--scenes", [&options](const std::string& text) { options.scenes = *parse_scenes(text); })
      ->check(wanting([](const std::string& text) { return parse_scenes(text).has_value(); },
                      "scenes from 1 to 8 such as 3-5, 3- or 3"));
  app.add_option("--data", options.data_file);
  app.add_option("--module", options.module_file);

  // When the outcome says not to run (help, version or a mistake), no options are returned, only
  // the text and status it carries; otherwise the filled options go back with an empty message and
  // status 0.
  const command_line_outcome outcome = read_command_line(app, arguments, help_text());
  if (!outcome.run) return {std::nullopt, outcome.message, outcome.status};
  return {options, "", 0};
}

// Outputs are gathered in a fixed order, the MP4 or the PNG folder first and the log last; each is
// compared with both inputs, then with every output before it, and the first clash found is the
// message. Since only one video kind can be chosen, the pairs checked among outputs are the video
// output and the log.
std::string clashing_files(const capture_options& options) {
  std::vector<named_file> outputs;
  if (options.output == output_kind::mp4) outputs.push_back({"-o", options.output_path});
  if (options.output == output_kind::png) outputs.push_back({"--png", options.output_path});
  if (!options.log_path.empty()) outputs.push_back({"--log", options.log_path});
  // Inputs carry their role rather than an option name, so a clash reads e.g. "-o zelto.dat is the
  // data file".
  const named_file inputs[] = {{"the data file", options.data_file}, {"the module", options.module_file}};
  for (auto output = outputs.begin(); output != outputs.end(); ++output) {
    const std::string named = std::string(output->naming) + " " + output->path;
    for (const named_file& input : inputs)
      if (same_file(output->path, input.path)) return named + " is " + input.naming;
    for (auto other = outputs.begin(); other != output; ++other) {
      if (same_file(output->path, other->path)) return named + " is the file " + other->naming + " writes";
      // Only an earlier --png output is a folder, and as the log always comes after it, this
      // catches e.g. "--png out --log out/frames.log", reported as "--log out/frames.log is in the
      // folder --png fills".
      if (std::string_view(other->naming) == "--png" && inside_folder(output->path, other->path))
        return named + " is in the folder --png fills";
    }
  }
  // An empty string means no output overlaps an input or another output.
  return {};
}

std::string command_line_mistake(const std::string& what) {
  return zelto::mistake_text("zelto-capture", what);
}

// The bracketed defaults and limits here ([35], [1440x1080], 8000 to 49170, 7680x4320, fps up to
// 240) repeat values set in capture_options, the rate constants and the checks in
// parse_command_line, so a change to one needs the same change in the other.
std::string help_text() {
  return R"(Usage: zelto-capture [OPTION]...
Plays the show as the program zelto does, from zelto.dat and zeltomod.s3m found where zelto
finds them (see Files), and records it to a video file, frame by frame and in step with its music. Nothing depends on the
speed of the machine: the clock is the music's own rendering, so the same files give the same
video, byte for byte, on every run.

Output (one of):
  -o, --output FILE     an MP4 file, H.264 video and AAC sound, encoded by ffmpeg  [zelto.mp4]
      --png FOLDER      a new folder of PNG pictures (frame-000000.png, ...) and sound.wav
      --no-video        every frame and its sound made, none written: with --log, a quick
                        way to compare runs
A new or ordinary file is written under a temporary name of the run's own beside it
(NAME.partial-XXXXXX) and takes its name when complete; a capture that fails removes it. A device
or a FIFO is written in place; a link is followed to its file. An output that is the data file,
the module or another output, or a log in the --png folder, is refused before anything is written.

Picture and sound:
      --fps N           video frames per second, and the show's frame pacing  [35]
      --size WxH        the video's size in pixels (even numbers); the picture keeps the 4:3
                        shape it had on a monitor, pixels repeated, black bars where needed  [1440x1080]
      --rate HZ         the music's mixing rate, 8000 to 49170  [44100]

Range (only the frames in range are written):
      --frames A-B      video frames A to B, counted from 0 ("A-": to the end; "A": that one)
      --positions A-B   the frames at which the song is at order positions A to B
      --scenes A-B      the frames of scenes A to B, 1 to 8 ("A-": to the end; "A": that one);
                        the run starts in the state the whole show has at scene A's start, so
                        its frames, times and numbers are the whole show's
The show plays from its start unless --scenes starts it at a later scene. The scenes, the music
points at which they end, and their times (from their first frame) with the song that the build
composes, at 35 frames per second:
  1  first picture        to position 1, row 32                       0:00.0 to 0:11.5
  2  second picture       to position 4                               0:11.5 to 0:30.7
  3  Gouraud scene        to position 5                               0:30.7 to 0:38.4
  4  environment-mapped   draws from position 6, to position 7        0:38.4 to 0:53.8
  5  flat-shaded copies   to position 10                              0:53.8 to 1:16.8
  6  logo                 to position 13                              1:16.8 to 1:39.9
  7  backdrop and badge   to position 17                              1:39.9 to 2:10.6
  8  finale               to position 19 or its 535th frame, then
                          held until position 20                      2:10.6 to 2:33.6

Files:
      --data FILE       the data file  [zelto.dat, searched for]
      --module FILE     the music module  [zeltomod.s3m, searched for]
      --log FILE        the frame log: one line per video frame written (see below); "-" for
                        standard output (the sign-off then goes to standard error)
  -h, --help            this text, then end
  -V, --version         the program's version, then end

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

Unless --data or --module names it, each file is looked for as zelto looks for it: in the current
folder, then in $XDG_DATA_HOME/zelto (~/.local/share/zelto), then in each folder of
$XDG_DATA_DIRS (/usr/local/share:/usr/share) followed by /zelto, then in the share/zelto folder of
the installation; only a regular file, or a link to one, counts.

Messages and exit status are the show's for a missing data file or a bad module. The capture's own
errors (ffmpeg missing, an output that cannot be written, a full disk, a song that never reaches
the show's end) end it with status 1, the partial output removed.
)";
}
