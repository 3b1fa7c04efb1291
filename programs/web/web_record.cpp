// web_record.cpp: the browser's record mode: the show played as zelto-capture plays it, on the
// headless platform with libxmp's mixing as its clock, writing the frame log alone. The page
// reads the log from the program's folder and offers it for download.
#include <emscripten.h>
#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <variant>

#include "display/display_state.h"
#include "display/page.h"
#include "display/presenter.h"
#include "platform/headless/headless.h"
#include "show/demo_main.h"
#include "show/scene_progress.h"
#include "tools/capture/frame_log.h"
#include "tools/capture/frame_sampler.h"
#include "tools/capture/song_scan.h"

using zelto::display;
using zelto::frame_rate;
using zelto::run_show;
using zelto::script;
using zelto::show_files;

namespace {

// The capture tool's defaults.
constexpr int record_fps = 35;
constexpr int record_rate = 44100;

int record(const std::string& log_path) {
  frame_log log(log_path);
  shown_picture picture;
  const int64_t copies_before = display.screen_copies;
  std::string error;
  frame_sampler sampler(record_fps, record_rate, [&](const video_frame& frame) {
    const music_info music = headless_music_at(frame.start_ns);
    log.write(frame, record_fps, {music.music_position, music.music_row});
  });
  // What goes wrong inside the show's run stops the show instead of unwinding it.
  auto guard = [&](auto work) {
    if (!error.empty()) return;
    try {
      work();
    } catch (const std::exception& failure) {
      error = failure.what();
      headless_stop_at(0);
    }
  };
  headless_reset();
  headless_choose_mixing_rate(record_rate);
  // Sound is mixed a frame ahead, so that a frame's sound is complete when its picture is.
  headless_set_sound_lead_ns(frame_start_ns(1, record_fps) + 1);
  headless_observe([&](const headless_event& event) {
    guard([&] {
      if (const auto* shown = std::get_if<frame_shown>(&event)) {
        picture.take(shown->screen, shown->dac, display.screen_copies - copies_before, script.current_scene);
        sampler.picture_changed(shown->time_ns, picture);
      } else if (const auto* mixed = std::get_if<sound_mixed>(&event)) {
        sampler.sound_mixed(mixed->samples.data(), static_cast<int>(mixed->samples.size() / sound_channels),
                            headless_time_ns());
      }
    });
  });
  frame_rate = record_fps;

  const int status = run_show(show_files{});
  const bool song_over = headless_song_over();
  if (status == 0 && !song_over) guard([&] { sampler.finish(headless_time_ns()); });
  headless_reset();  // no hook may outlive this run
  if (!error.empty()) throw std::runtime_error(error);
  if (song_over)
    throw std::runtime_error("the song ended and started over without reaching position " +
                             std::to_string(show_end_position) +
                             ", where the show ends: the show would wait for ever");
  if (status != 0) return status;
  log.finish();
  return 0;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int web_record(const char* log_path) {
  // Emscripten starts a program with a umask of 0777, which would give the log no permissions at
  // all, and the page could not read it: the usual one instead.
  umask(022);
  try {
    return record(log_path);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zelto-capture: %s\n", error.what());
    return 1;
  }
}
