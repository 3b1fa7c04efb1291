// web_platform.cpp: the web platform's state, its music kit's seams (the page's audio queue and
// clock) and the show clock. The sound set-up form on the page's title card is the set-up screen.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/web/page_calls.h"
#include "platform/web/web_state.h"

namespace zelto::web {

namespace {

// The music is mixed in batches, a few a second, since each hand-over to the audio output costs
// the page more than the mixing: when less than a quarter of a second is left ahead of the
// loudspeaker, up to half a second ahead.
constexpr int refill_divisor = 4;
constexpr int lead_divisor = 2;
// A sleep wakes at least this often to top the sound up (mixed a quarter of a second ahead or
// more); longer than a frame slot, so that a frame costs the page one wake.
constexpr int64_t longest_turn_ns = 50'000'000;
// A wait on the next row looks again at least this often.
constexpr int64_t longest_wait_ns = 20'000'000;

std::unique_ptr<platform_state> current;

int sleep_ms(int64_t ns) { return std::max(1, static_cast<int>(std::ceil(static_cast<double>(ns) / 1e6))); }

xmp::kit_options kit_options(const platform_options& chosen) {
  xmp::kit_options options;
  options.setup_screen = [chosen](xmp::sound_settings& settings) {
    settings.no_sound = !chosen.sound_on;
    settings.rate = chosen.rate;
    return 1;
  };
  options.row_read = [](const music_info& row) { page_row_read(row.music_position, row.music_row); };
  return options;
}

}  // namespace

xmp::output_format page_sound::open(const xmp::sound_settings& settings) {
  const std::string failure = page_open_sound(settings.no_sound ? 0 : 1, settings.rate);
  if (!failure.empty())
    std::fprintf(stderr, "No audio device could be opened (%s); the music plays silently.\n",
                 failure.c_str());
  opened_ = true;
  return {settings.rate, 2, 16};
}

void page_sound::start(xmp::music_stream& stream) {
  stream_ = &stream;
  top_up();
  page_start_sound();
}

void page_sound::close() {
  if (opened_) page_close_sound();
  opened_ = false;
}

void page_sound::top_up() {
  if (stream_ == nullptr) return;
  const int64_t heard = page_heard_frame();
  const int rate = stream_->rate();
  if (stream_->mixed_frames() >= heard + rate / refill_divisor) return;
  batch_.clear();
  while (stream_->mixed_frames() < heard + rate / lead_divisor) {
    const xmp::mixed_tick& tick = stream_->mix_tick();
    const auto* samples = reinterpret_cast<const int16_t*>(tick.sound);
    batch_.insert(batch_.end(), samples, samples + 2 * tick.frames);
  }
  page_queue_sound(batch_.data(), static_cast<int>(batch_.size() / 2));
}

page_clock::page_clock(page_sound& sound) : sound_(sound), origin_ms_(page_now_ms()) {}

void page_clock::restart() { origin_ms_ = page_now_ms(); }

int64_t page_clock::now_ns() { return static_cast<int64_t>((page_now_ms() - origin_ms_) * 1e6); }

void page_clock::sleep_until(int64_t t_ns) {
  for (;;) {
    sound_.top_up();
    const int64_t left = t_ns - now_ns();
    if (left <= 0) return;
    page_sleep_ms(sleep_ms(std::min(left, longest_turn_ns)));
  }
}

int64_t page_clock::heard_frame(const xmp::music_stream&) {
  sound_.top_up();
  return page_heard_frame();
}

void page_clock::sleep_until_heard(const xmp::music_stream& stream, std::optional<int64_t> frame,
                                   int64_t deadline_ns) {
  // Until the frame is heard, if it is mixed yet; the kit looks again in any case.
  const int64_t now = now_ns();
  int64_t wake = std::min(deadline_ns, now + longest_wait_ns);
  if (frame) wake = std::min(wake, now + (*frame - page_heard_frame()) * 1'000'000'000 / stream.rate());
  page_sleep_ms(sleep_ms(wake - now));
}

platform_state::platform_state(const platform_options& opened_with)
    : options(opened_with), kit(kit_options(opened_with), sound, clock) {}

platform_state& state() {
  if (!current) current = std::make_unique<platform_state>(platform_options{});
  return *current;
}

void open_platform(const platform_options& options) {
  if (current) platform_close_display();
  current.reset();
  current = std::make_unique<platform_state>(options);
}

}  // namespace zelto::web

zelto::xmp::music_kit& zelto::xmp::platform_music_kit() { return web::state().kit; }

int64_t platform_time_ns() { return zelto::web::state().clock.now_ns(); }

void platform_sleep_until_ns(int64_t t) { zelto::web::state().clock.sleep_until(t); }
