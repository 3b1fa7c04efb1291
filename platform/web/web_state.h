// web_state.h: the web platform: opened by the page's Play with the sound set-up's choice, and
// everything it changes while the show runs, in one object that each opening makes afresh.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/xmp/music_kit.h"

namespace zelto::web {

struct platform_options {
  bool sound_on = true;
  int rate = 44100;
};

// Closes whatever an earlier opening left open and starts afresh.
void open_platform(const platform_options& options);

// The page's audio queue: the music mixed on the page's thread, a little ahead of what is heard.
class page_sound : public xmp::sound_output {
 public:
  xmp::output_format open(const xmp::sound_settings& settings) override;
  int64_t queued_frames() const override { return 0; }
  void start(xmp::music_stream& stream) override;
  void stop() override { stream_ = nullptr; }
  void close() override;

  // Mixes the music up to half a second ahead of what is heard and queues it; harmless when nothing
  // plays. Called at every reading and between the short turns of every sleep.
  void top_up();

 private:
  xmp::music_stream* stream_ = nullptr;
  bool opened_ = false;
  // The batch being mixed, in interleaved 16-bit stereo.
  std::vector<int16_t> batch_;
};

// The show clock on the page's clock, counted from the music's start; sleeping gives the browser
// its turn (Asyncify) and keeps the sound fed.
class page_clock : public xmp::music_clock {
 public:
  explicit page_clock(page_sound& sound);
  void restart() override;
  int64_t now_ns() override;
  void sleep_until(int64_t t_ns) override;
  int64_t heard_frame(const xmp::music_stream& stream) override;
  void sleep_until_heard(const xmp::music_stream& stream, std::optional<int64_t> frame,
                         int64_t deadline_ns) override;

 private:
  page_sound& sound_;
  // Where the show clock's 0 lies on the page's clock, in milliseconds.
  double origin_ms_;
};

struct platform_state {
  explicit platform_state(const platform_options& opened_with);
  platform_state(const platform_state&) = delete;
  platform_state& operator=(const platform_state&) = delete;

  platform_options options;
  // Whether the canvas shows the show's picture (graphics mode).
  bool picture_open = false;
  // The picture as the page last had it, in the canvas's R, G, B, A bytes; after opening, the whole
  // picture goes to the page once whatever it holds.
  std::array<uint32_t, 320 * 200> shown{};
  bool whole_picture_sent = false;
  page_sound sound;
  page_clock clock{sound};
  xmp::music_kit kit;
};

// The state of the latest opening (of a default one before any).
platform_state& state();

}  // namespace zelto::web
