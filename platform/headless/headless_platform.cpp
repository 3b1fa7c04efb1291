// headless_platform.cpp: the headless platform and the seams of its music kit. Calls are logged,
// what the show shows and the music mixes goes to the observer, and the clock is virtual: it moves
// when the show sleeps or waits for the music. Music time t is the frames mixed since the music
// started divided by the mixing rate, so frame s sounds at s / rate (rounded up to a whole
// nanosecond): a reading at t gives the latest row that started at or before t, and a wait for the
// next row ends at that row's first frame.
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/headless/scripted_song.h"
#include "platform/headless/virtual_clock.h"
#include "platform/music.h"
#include "platform/platform.h"
#include "platform/xmp/module_player.h"
#include "platform/xmp/music_kit.h"

namespace zelto::headless {

namespace {

constexpr int64_t never_ns = std::numeric_limits<int64_t>::max();
constexpr int64_t ns_per_second = 1'000'000'000;

// The frame heard at time t: the latest whose time is at or before t (-1 before the start). In
// whole seconds and the rest, since a script's rate of a frame a nanosecond would overflow.
int64_t frame_at(int64_t t, int rate) {
  if (t < 0) return -1;
  return t / ns_per_second * rate + t % ns_per_second * rate / ns_per_second;
}

// When frame s sounds: s / rate seconds, rounded up to a whole nanosecond.
int64_t time_of_frame(int64_t s, int rate) {
  return s / rate * ns_per_second + (s % rate * ns_per_second + rate - 1) / rate;
}

struct headless_run;

// The mixer: each tick mixed goes to the observer, ahead of the clock by the lead.
class headless_output : public xmp::sound_output {
 public:
  explicit headless_output(headless_run& run) : run_(run) {}
  xmp::output_format open(const xmp::sound_settings& settings) override { return {settings.rate, 2, 16}; }
  int64_t queued_frames() const override { return 0; }
  void start(xmp::music_stream& stream) override { stream_ = &stream; }
  void stop() override { stream_ = nullptr; }
  void close() override {}

  // Mixes the next tick.
  void mix_tick();
  // The rows end at the frame heard now.
  void end_rows_at(int64_t frame) { stream_->end_at(frame); }
  // Mixes every tick that starts at or before time t.
  void mix_until(int64_t t);

 private:
  headless_run& run_;
  xmp::music_stream* stream_ = nullptr;
};

// The virtual clock; after it moves, the music is mixed up to it and the lead.
class headless_clock : public xmp::music_clock {
 public:
  headless_clock(headless_run& run, headless_output& output) : run_(run), output_(output) {}
  void restart() override;
  int64_t now_ns() override { return clock_.now_ns(); }
  void sleep_until(int64_t t_ns) override;
  int64_t heard_frame(const xmp::music_stream& stream) override {
    return frame_at(clock_.now_ns(), stream.rate());
  }
  void sleep_until_heard(const xmp::music_stream& stream, std::optional<int64_t> frame, int64_t) override;

 private:
  headless_run& run_;
  headless_output& output_;
  virtual_clock clock_;
};

// Everything one headless run of the show changes.
struct headless_run {
  headless_run();
  headless_run(const headless_run&) = delete;
  headless_run& operator=(const headless_run&) = delete;

  int64_t stop_ns = never_ns;  // when the user asks the show to end
  bool display_available = true;
  std::vector<std::string> log;
  headless_observer observer;
  std::optional<std::vector<headless_row_start>> script;  // the song's rows, when scripted
  const scripted_song* script_loaded = nullptr;           // the script read by the latest load
  int chosen_rate = 44100;                                // the set-up screen's choice
  int64_t sound_lead_ns = 0;

  headless_output output{*this};
  headless_clock clock{*this, output};
  xmp::music_kit kit;
};

void tell(const headless_run& run, const headless_event& event) {
  if (run.observer) run.observer(event);
}

xmp::kit_options kit_options(headless_run& owner) {
  xmp::kit_options options;
  options.setup_screen = [&owner](xmp::sound_settings& settings) {
    settings.rate = owner.chosen_rate;
    return 1;
  };
  options.new_song = [&owner]() -> std::unique_ptr<xmp::song_source> {
    if (!owner.script) return std::make_unique<xmp::module_player>();
    auto song = std::make_unique<scripted_song>(*owner.script);
    owner.script_loaded = song.get();
    return song;
  };
  // A song that starts over would keep a show waiting for a position it has not reached for ever.
  options.ends_with_song = true;
  options.trace = [&owner](const char* call) { owner.log.emplace_back(call); };
  return options;
}

headless_run::headless_run() : kit(kit_options(*this), output, clock) {}

void headless_output::mix_tick() {
  const xmp::mixed_tick& tick = stream_->mix_tick();
  if (tick.sound != nullptr)
    tell(run_,
         sound_mixed{{reinterpret_cast<const int16_t*>(tick.sound), static_cast<size_t>(tick.frames) * 2}});
}

void headless_output::mix_until(int64_t t) {
  if (stream_ == nullptr) return;
  while (stream_->mixed_frames() <= frame_at(t, stream_->rate())) mix_tick();
}

void headless_clock::restart() {
  clock_.restart();
  tell(run_, music_started{});
  output_.mix_until(clock_.now_ns() + run_.sound_lead_ns);
}

void headless_clock::sleep_until(int64_t t_ns) {
  clock_.advance_to(t_ns);
  output_.mix_until(clock_.now_ns() + run_.sound_lead_ns);
}

// On the virtual clock a wait lasts exactly until the frame is heard; mixing on until it is known. A
// wait past a script's last row ends at once: the song is over there, as a user would stop a show
// that never ends.
void headless_clock::sleep_until_heard(const xmp::music_stream& stream, std::optional<int64_t> frame,
                                       int64_t) {
  if (frame)
    sleep_until(time_of_frame(*frame, stream.rate()));
  else if (run_.script && run_.script_loaded != nullptr && run_.script_loaded->over())
    output_.end_rows_at(heard_frame(stream));
  else
    output_.mix_tick();
}

std::unique_ptr<headless_run> current;

headless_run& run() {
  if (!current) current = std::make_unique<headless_run>();
  return *current;
}

void log_call(const char* name) { run().log.emplace_back(name); }

// The frame heard now of the music played last, and where it ended, if it has.
bool song_over() {
  const xmp::music_stream& stream = run().kit.last_stream();
  const std::optional<int64_t> end = stream.end_frame();
  return end && frame_at(run().clock.now_ns(), stream.rate()) >= *end;
}

}  // namespace

}  // namespace zelto::headless

using zelto::headless::run;

zelto::xmp::music_kit& zelto::xmp::platform_music_kit() { return run().kit; }

void headless_reset() {
  zelto::headless::current.reset();
  run();
}

void headless_script_music(std::vector<headless_row_start> rows) { run().script = std::move(rows); }

std::vector<headless_row_start> headless_regular_song(int positions, int64_t row_ns) {
  std::vector<headless_row_start> rows;
  for (int p = 0; p < positions; ++p)
    for (int r = 0; r < 64; ++r)
      rows.push_back({(p * 64 + r) * row_ns, static_cast<int16_t>(p), static_cast<int16_t>(r)});
  return rows;
}

void headless_set_display_available(bool available) { run().display_available = available; }

void headless_stop_at(int64_t time_ns) { run().stop_ns = time_ns; }

const std::vector<std::string>& headless_log() { return run().log; }

void headless_observe(headless_observer observer) { run().observer = std::move(observer); }

int64_t headless_time_ns() { return run().clock.now_ns(); }

void headless_choose_mixing_rate(int rate) { run().chosen_rate = rate; }

void headless_set_sound_lead_ns(int64_t lead_ns) { run().sound_lead_ns = lead_ns; }

music_info headless_music_at(int64_t time_ns) {
  const zelto::xmp::music_stream& stream = run().kit.last_stream();
  const zelto::xmp::heard_row row = stream.row_at(zelto::headless::frame_at(time_ns, stream.rate()));
  return {row.position, row.row};
}

void headless_seek_music(int64_t time_ns) {
  // Back: the song played again from its start, the clock at 0.
  if (time_ns < run().clock.now_ns()) music_seek(0);
  platform_sleep_until_ns(time_ns);
}

bool headless_song_over() { return zelto::headless::song_over(); }

bool platform_find_display() {
  if (!run().display_available) std::fputs("No display to show the picture on.\n", stderr);
  return run().display_available;
}

bool platform_open_display() {
  zelto::headless::log_call("open_display");
  if (!run().display_available) std::fputs("No display to show the picture on.\n", stderr);
  return run().display_available;
}

void platform_close_display() {
  zelto::headless::log_call("close_display");
  zelto::headless::tell(run(), display_closed{});
}

void platform_present(const uint8_t* screen, const uint8_t* dac) {
  zelto::headless::tell(run(), frame_shown{run().clock.now_ns(), screen, dac});
}

void platform_take_keyboard() { zelto::headless::log_call("take_keyboard"); }

void platform_release_keyboard() { zelto::headless::log_call("release_keyboard"); }

bool platform_stop_requested() { return headless_song_over() || run().clock.now_ns() >= run().stop_ns; }

// A tool that runs the show headless catches its own signals.
int platform_stop_signal() { return 0; }

int64_t platform_time_ns() { return run().clock.now_ns(); }

void platform_sleep_until_ns(int64_t t) { run().clock.sleep_until(t); }
