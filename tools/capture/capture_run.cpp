// capture_run.cpp: the capture session. The show runs on the headless platform; each present and
// each stretch of mixed sound goes to the frame sampler, whose frames go to the log and the output.
// Trouble met inside the show's run (a full disk, Ctrl+C) asks the show to stop, so that it shuts
// down in its own order; the session then removes the partial output and says why.
#include "tools/capture/capture_run.h"

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "display/display_state.h"
#include "display/page.h"
#include "display/presenter.h"
#include "platform/headless/headless.h"
#include "platform/xmp/song_rows.h"
#include "show/demo_main.h"
#include "show/music_sync.h"
#include "show/scene_progress.h"
#include "tools/capture/ffmpeg_sink.h"
#include "tools/capture/frame_log.h"
#include "tools/capture/frame_sampler.h"
#include "tools/capture/png_sink.h"
#include "tools/capture/progress_bar.h"
#include "tools/capture/song_scan.h"
#include "tools/capture/stop_request.h"

using zelto::display;
using zelto::frame_rate;
using zelto::music_wait_target;
using zelto::run_show;
using zelto::script;
using zelto::show_files;
using zelto::show_repeat;
using zelto::show_steering;

namespace {

void say(const std::string& message) { std::fprintf(stderr, "zelto-capture: %s\n", message.c_str()); }

// "2:33.6" for a number of seconds.
std::string minutes_and_seconds(double seconds) {
  char text[32];
  const int whole = static_cast<int>(seconds);
  std::snprintf(text, sizeof text, "%d:%04.1f", whole / 60, seconds - (whole / 60) * 60);
  return text;
}

std::unique_ptr<frame_sink> make_sink(const capture_options& options) {
  switch (options.output) {
    case output_kind::mp4:
      return std::make_unique<ffmpeg_sink>(options.output_path, options.width, options.height, options.fps,
                                           options.rate);
    case output_kind::png:
      return std::make_unique<png_sink>(options.output_path, options.width, options.height, options.rate);
    case output_kind::none:
      break;
  }
  return std::make_unique<null_sink>(options.width, options.height);
}

class capture_session {
 public:
  explicit capture_session(const capture_options& options)
      : options_(options),
        log_(options.log_path.empty() ? nullptr : std::make_unique<frame_log>(options.log_path)),
        sink_(make_sink(options)),
        sampler_(options.fps, options.rate, [this](const video_frame& frame) { take(frame); }),
        progress_(options.fps, isatty(STDERR_FILENO) != 0) {
    // Standard output holds the log alone: the show's sign-off goes beside the capture's words.
    if (options.log_path == standard_output_name) {
      std::fflush(stdout);
      dup2(STDERR_FILENO, STDOUT_FILENO);
    }
    const auto seconds = seconds_to_position(options.module_file, show_end_position);
    if (seconds) expected_frames_ = static_cast<int64_t>(*seconds * options.fps) + 1;
    if (options.frames.last < expected_frames_) expected_frames_ = options.frames.last + 1;
  }

  ~capture_session() {
    headless_reset();  // no hook may outlive the session
    abandon();
  }

  int run() {
    const auto start = std::chrono::steady_clock::now();
    headless_reset();
    headless_choose_mixing_rate(options_.rate);
    // Sound is mixed a frame ahead, so that a frame's sound is complete when its picture is.
    headless_set_sound_lead_ns(frame_start_ns(1, options_.fps) + 1);
    headless_observe(
        [this](const headless_event& event) { std::visit([this](const auto& e) { on(e); }, event); });
    frame_rate = options_.fps;
    copies_before_ = display.screen_copies;

    const std::optional<show_steering> steering = scene_steering();
    const int status =
        run_show(show_files{options_.data_file.c_str(), options_.module_file.c_str(),
                            options_.data_file_search.empty() ? nullptr : options_.data_file_search.c_str()},
                 show_repeat::once, steering ? &*steering : nullptr);
    if (!played_) return status;  // the show has said what was wrong with its files
    // The sign-off ends without a line end: the capture's last words go on a line of their own,
    // also where standard output and standard error are one file.
    std::fputc('\n', stdout);
    std::fflush(stdout);
    if (capture_stop_signal() != 0) return interrupted();
    if (!error_.empty()) return fail(error_, 1);
    if (headless_song_over()) return fail(song_over_message(), 1);
    if (status != 0) return fail("the show ended with status " + std::to_string(status), status);
    guard([&] { sampler_.finish(headless_time_ns()); });
    if (!error_.empty()) return fail(error_, 1);
    if (frames_written_ == 0) return fail("no frame of the show lies in the range asked for", 1);
    try {
      sink_->finish();
      if (log_) log_->finish();
    } catch (const std::exception& error) {
      return capture_stop_signal() != 0 ? interrupted() : fail(error.what(), 1);
    }
    report(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return 0;
  }

 private:
  void on(const frame_shown& shown) {
    guard([&] {
      picture_.take(shown.screen, shown.dac, display.screen_copies - copies_before_, script.current_scene);
      sampler_.picture_changed(shown.time_ns, picture_);
    });
  }

  void on(const sound_mixed& mixed) {
    guard([&] {
      sampler_.sound_mixed(mixed.samples.data(), static_cast<int>(mixed.samples.size() / sound_channels),
                           headless_time_ns());
    });
  }

  void on(music_started) { played_ = true; }

  // The bar goes before the show's shutdown, whose sign-off would land on its line.
  void on(display_closed) { progress_.finish(); }

  // Asked for scenes, the show starts at the first of them; its song is rehearsed at the capture's rate.
  std::optional<show_steering> scene_steering() const {
    if (options_.scenes.first == 0) return std::nullopt;
    show_steering steering;
    steering.first_scene = static_cast<int16_t>(options_.scenes.first);
    // A module that cannot be played is reported by the show as it loads it.
    const song_rows_result song = scan_song_rows(options_.module_file.c_str(), options_.rate);
    for (const song_row_start& row : song.rows) steering.song.push_back({row.time_ns, row.position, row.row});
    steering.song_end_ns = song.end_ns;
    steering.seek_music = headless_seek_music;
    return steering;
  }

  void take(const video_frame& frame) {
    if (past_range_) return;
    const music_info music = headless_music_at(frame.start_ns);
    if (frame.number > options_.frames.last || music.music_position > options_.positions.last ||
        frame.picture.scene > options_.scenes.last) {
      past_range_ = true;
      headless_stop_at(0);  // nothing more to write: the show may end now
      return;
    }
    progress_.update(frame.number + 1, expected_frames_);
    if (!options_.frames.contains(frame.number) || !options_.positions.contains(music.music_position) ||
        !options_.scenes.contains(frame.picture.scene))
      return;
    if (log_) log_->write(frame, options_.fps, {music.music_position, music.music_row});
    sink_->write(frame);
    ++frames_written_;
  }

  // Runs work from inside the show's run; what goes wrong stops the show instead of unwinding it.
  template <typename Work>
  void guard(Work work) noexcept {
    if (!error_.empty()) return;
    if (capture_stop_signal() != 0) headless_stop_at(0);
    try {
      work();
    } catch (const std::exception& error) {
      error_ = error.what();
      headless_stop_at(0);
    }
  }

  // Names the wait the song never met, when the show was waiting on it (it may have passed the
  // wait's position without its row coming); else the show's end.
  std::string song_over_message() const {
    const music_info last = headless_music_at(headless_time_ns() - 1);
    const std::string ended = "the song in " + options_.module_file + " ended and started over at " +
                              minutes_and_seconds(static_cast<double>(headless_time_ns()) / ns_per_second) +
                              ", after position " + std::to_string(last.music_position);
    if (const std::optional<music_info> wait = music_wait_target()) {
      return ended + ", before the show's wait for position " + std::to_string(wait->music_position) +
             ", row " + std::to_string(wait->music_row) + " was met: the show would wait for ever";
    }
    return ended + ", without reaching position " + std::to_string(show_end_position) +
           ", where the show ends: the show would wait for ever";
  }

  int interrupted() {
    const int signal_number = capture_stop_signal();
    return fail("interrupted (signal " + std::to_string(signal_number) + ")", 128 + signal_number);
  }

  int fail(const std::string& message, int status) {
    progress_.finish();
    abandon();
    say(message + "; the partial output was removed");
    return status;
  }

  void abandon() noexcept {
    if (log_) log_->abandon();
    sink_->abandon();
  }

  void report(double seconds) const {
    const double video_seconds = static_cast<double>(frames_written_) / options_.fps;
    const std::string what =
        options_.output == output_kind::none ? "made" : "wrote " + options_.output_path + ":";
    std::fprintf(stderr, "zelto-capture: %s %lld frames, %s of video, in %.1f s (%.1f times real time)\n",
                 what.c_str(), static_cast<long long>(frames_written_),
                 minutes_and_seconds(video_seconds).c_str(), seconds, video_seconds / seconds);
  }

  const capture_options& options_;
  std::unique_ptr<frame_log> log_;
  std::unique_ptr<frame_sink> sink_;
  frame_sampler sampler_;
  progress_bar progress_;
  shown_picture picture_;        // the latest present, being handed to the sampler
  int64_t copies_before_ = 0;    // copies to `screen` made before this run of the show
  int64_t expected_frames_ = 0;  // the show's length in frames, as far as known beforehand
  int64_t frames_written_ = 0;
  bool past_range_ = false;
  bool played_ = false;  // the music started: the show found its files
  std::string error_;    // what stopped the capture, if anything did
};

}  // namespace

int run_capture(const capture_options& options) {
  heed_stop_signals();
  std::signal(SIGPIPE, SIG_IGN);  // a pipe to ffmpeg that breaks shows as a failed write
  try {
    capture_session session(options);
    return session.run();
  } catch (const std::exception& error) {
    say(error.what());
    return 1;
  }
}
