// web_music_kit.cpp: the music kit in the browser: libxmp (WebAssembly) mixes on the page's thread
// up to half a second ahead of the loudspeaker; the row reported is the one being heard, looked
// up from the mixed ticks and the frame the audio output says it plays.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/music.h"
#include "platform/platform.h"
#include "platform/web/page_calls.h"
#include "platform/web/web_clock.h"
#include "platform/web/web_music.h"
#include "platform/xmp/kit_module.h"
#include "platform/xmp/module_player.h"
#include "platform/xmp/tick_timeline.h"

namespace {

struct sound_choice {
  bool sound_on = true;
  int rate = 44100;
};

// The page's form, and the kit's settings taken from it.
sound_choice chosen;
sound_choice settings;
// Whether music_init has opened the output (and music_close not yet closed it).
bool initialised = false;
// The module being played, if any.
music_module* playing = nullptr;
// Where each mixed tick starts in the music, for the look-up of the row heard.
tick_timeline timeline;
// Frames mixed and queued since the music started.
int64_t mixed_frames = 0;
// The record music_get_info hands out.
music_info info;
// The music is mixed in batches, a few a second, since each hand-over to the audio output costs
// the page more than the mixing: when less than a quarter of a second is left ahead of the
// loudspeaker, up to half a second ahead.
constexpr int refill_divisor = 4;
constexpr int lead_divisor = 2;
// The batch being mixed, in interleaved 16-bit stereo.
std::vector<int16_t> batch;
// A wait on the next row looks again at least this often.
constexpr int64_t longest_wait_ns = 20'000'000;

[[noreturn]] void fail(const std::string& message) {
  if (initialised) page_close_sound();
  initialised = false;
  if (playing != nullptr) playing->player.stop();
  playing = nullptr;
  throw music_kit_error(message);
}

heard_row row_heard() { return timeline.row_at(page_heard_frame()); }

}  // namespace

void choose_sound(bool sound_on, int rate) { chosen = {sound_on, rate}; }

void keep_sound_fed() {
  if (playing == nullptr) return;
  const int64_t heard = page_heard_frame();
  if (mixed_frames >= heard + settings.rate / refill_divisor) return;
  batch.clear();
  while (mixed_frames < heard + settings.rate / lead_divisor) {
    const mixed_tick tick = playing->player.render_tick();
    timeline.append({mixed_frames, tick.position, tick.row, tick.row_start});
    const auto* samples = reinterpret_cast<const int16_t*>(tick.sound);
    batch.insert(batch.end(), samples, samples + 2 * tick.frames);
    mixed_frames += tick.frames;
  }
  page_queue_sound(batch.data(), static_cast<int>(batch.size() / 2));
}

void music_set_defaults() {
  settings = sound_choice{};
  playing = nullptr;
  info = {0, 0};
}

// The set-up screen is the form on the page's title card, filled in before Play.
int music_config_screen() {
  settings = chosen;
  return 1;
}

void music_init() {
  const std::string failure = page_open_sound(settings.sound_on ? 1 : 0, settings.rate);
  if (!failure.empty())
    std::fprintf(stderr, "No audio device could be opened (%s); the music plays silently.\n",
                 failure.c_str());
  initialised = true;
}

music_module* music_load_module(const char* file_name) {
  auto module = std::make_unique<music_module>();
  const std::string error = module->player.load(file_name);
  if (!error.empty()) fail(error);
  return module.release();
}

// Extra channels (for sound effects besides the music) are not offered; the show asks for none.
void music_play_module(music_module* module, int) {
  if (module == nullptr) fail("No module to play");
  if (!initialised) fail("The sound system is not initialised");
  if (playing != nullptr) music_stop_module(playing);
  const std::string error = module->player.start(output_format{settings.rate, 2, 16});
  if (!error.empty()) fail(error);
  timeline.clear();
  mixed_frames = 0;
  info = {0, 0};
  playing = module;
  keep_sound_fed();
  page_start_sound();
  restart_show_clock();
}

void music_get_info(music_info** result) {
  if (playing != nullptr) {
    keep_sound_fed();
    const heard_row row = row_heard();
    if (row.position != info.music_position || row.row != info.music_row)
      page_row_read(row.position, row.row);
    info = {row.position, row.row};
  }
  *result = &info;
}

void music_wait_next_row(int64_t timeout_ns) {
  const int64_t deadline = platform_time_ns() + timeout_ns;
  if (playing == nullptr) {
    sleep_until_show_ns(deadline);
    return;
  }
  const int64_t row_start = row_heard().first_sample;
  for (;;) {
    keep_sound_fed();
    const int64_t heard = page_heard_frame();
    const int64_t now = platform_time_ns();
    if (now >= deadline || timeline.row_at(heard).first_sample != row_start) return;
    // Until the next row is heard, if it is mixed yet; the loop looks again in any case.
    int64_t wake = std::min(deadline, now + longest_wait_ns);
    if (const auto next = timeline.next_row_start_after(heard))
      wake = std::min(wake, now + (*next - heard) * 1'000'000'000 / settings.rate);
    page_sleep_ms(std::max(1, static_cast<int>(std::ceil(static_cast<double>(wake - now) / 1e6))));
  }
}

void music_stop_module(music_module* module) {
  check_module(module, "Stopping the module");
  if (module != playing) return;
  module->player.stop();
  playing = nullptr;
}

void music_free_module(music_module* module) {
  check_module(module, "Freeing the module");
  if (module == playing) music_stop_module(module);
  delete module;
}

void music_close() {
  if (playing != nullptr) music_stop_module(playing);
  if (initialised) page_close_sound();
  initialised = false;
}
