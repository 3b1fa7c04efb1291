// music_kit.h: the music kit of every platform: the calls of music.h (settings, set-up screen,
// init, load, play, readings, waits, stop, close), their order and errors, and the row heard,
// written once over libxmp. Each platform supplies two seams, where the mixed sound goes and what
// time it is, and hands its options over once, when it opens.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/music.h"
#include "platform/xmp/music_stream.h"
#include "platform/xmp/song_source.h"
#include "platform/xmp/sound_settings.h"

namespace zelto::xmp {

// Where the mixed sound goes: the SDL audio device, the page's audio queue, the headless mixer.
class sound_output {
 public:
  virtual ~sound_output() = default;
  // Opens the output for these settings (music_init); the format the music is to be mixed in.
  virtual output_format open(const sound_settings& settings) = 0;
  // How many frames a device keeps queued ahead of each buffer it takes.
  virtual int64_t queued_frames() const = 0;
  // Starts taking the stream's sound (the song is started, nothing is mixed yet).
  virtual void start(music_stream& stream) = 0;
  // No sound is taken any more once this returns.
  virtual void stop() = 0;
  virtual void close() = 0;
};

// What time it is: the platform's clock, and which frame of the stream is heard on it.
class music_clock {
 public:
  virtual ~music_clock() = default;
  // The music starts (or starts again): the show clock counts from 0 from here.
  virtual void restart() = 0;
  // The clock's reading now, in nanoseconds, on the scale its sleeps take.
  virtual int64_t now_ns() = 0;
  virtual void sleep_until(int64_t t_ns) = 0;
  // The frame of the stream heard now.
  virtual int64_t heard_frame(const music_stream& stream) = 0;
  // Sleeps until `frame` is heard, or not past deadline_ns (in a few turns at most). Without a
  // frame, the next row is not mixed yet: until more has been mixed. A virtual clock moves straight
  // to the frame.
  virtual void sleep_until_heard(const music_stream& stream, std::optional<int64_t> frame,
                                 int64_t deadline_ns) = 0;
};

struct kit_options {
  // What music_set_defaults puts in force.
  sound_settings defaults;
  // The platform's set-up screen: changes the settings, returns music_config_screen's answer.
  std::function<int(sound_settings& settings)> setup_screen;
  // Makes the song a module file is read into: libxmp's player unless a platform scripts its songs.
  std::function<std::unique_ptr<song_source>()> new_song;
  // The rows end where the song first starts over (a run on a virtual clock that must end).
  bool ends_with_song = false;
  // Told the name of each call, in order (a call log for tests).
  std::function<void(const char* call)> trace;
  // Told each row a reading gives that differs from the one before.
  std::function<void(const music_info& row)> row_read;
};

class music_kit {
 public:
  music_kit(kit_options options, sound_output& output, music_clock& clock);
  ~music_kit();
  music_kit(const music_kit&) = delete;
  music_kit& operator=(const music_kit&) = delete;

  void set_defaults();
  int config_screen();
  void init();
  music_module* load(const char* file_name);
  void play(music_module* module);
  // Plays the module being played from the first row of order position `position` on: the heard
  // row, the timeline and the show clock start again there, and the sound mixed before is dropped.
  void seek(int16_t position);
  music_info& info();
  void wait_next_row(int64_t timeout_ns);
  void stop(music_module* module);
  void free(music_module* module);
  void close();

  const sound_settings& settings() const { return settings_; }
  sound_settings& settings() { return settings_; }
  // The stream of the module being played, if any.
  const music_stream* playing() const { return playing_ != nullptr ? &stream_ : nullptr; }
  // The stream of the module played last, kept as it was when it stopped, to look back on.
  const music_stream& last_stream() const { return stream_; }

 private:
  void trace(const char* call) const;
  // Stops and closes what is open, told to no one.
  void shut_down();
  void start_playing(int16_t position);
  [[noreturn]] void fail(const std::string& message);

  kit_options options_;
  sound_output& output_;
  music_clock& clock_;
  sound_settings settings_;
  bool initialised_ = false;         // music_init has opened the output, music_close not yet closed it
  music_module* playing_ = nullptr;  // the module being played
  output_format format_;             // what the output takes
  music_stream stream_;              // its sound on the way to the output
  music_info info_{0, 0};            // the record music_get_info hands out
};

// The kit the calls of music.h act on: the one in the state of the platform the program runs on,
// which defines it.
music_kit& platform_music_kit();

}  // namespace zelto::xmp
