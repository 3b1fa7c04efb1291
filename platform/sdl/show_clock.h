// show_clock.h: the steady clock, the show clock that counts from the music's start on it, and
// the music kit's reckoning of the frame heard, from the audio output's hand-overs.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/xmp/music_kit.h"

// Nanoseconds on the machine's steady clock (any origin).
int64_t steady_now_ns();

// Sleeps until the steady clock reads at least t_ns.
void sleep_until_steady_ns(int64_t t_ns);

namespace zelto::sdl {

class show_clock : public xmp::music_clock {
 public:
  // The show clock's reading.
  int64_t show_time_ns() const { return steady_now_ns() - origin_ns_; }
  void sleep_until_show_time(int64_t t) const { sleep_until_steady_ns(origin_ns_ + t); }

  void restart() override { origin_ns_ = steady_now_ns(); }
  int64_t now_ns() override { return steady_now_ns(); }
  void sleep_until(int64_t t_ns) override { sleep_until_steady_ns(t_ns); }
  int64_t heard_frame(const xmp::music_stream& stream) override {
    return stream.heard_sample(steady_now_ns());
  }
  void sleep_until_heard(const xmp::music_stream& stream, std::optional<int64_t> frame,
                         int64_t deadline_ns) override;

 private:
  // Where the show clock's 0 lies on the steady clock: the music's start (until then, the program's).
  int64_t origin_ns_ = steady_now_ns();
};

}  // namespace zelto::sdl
