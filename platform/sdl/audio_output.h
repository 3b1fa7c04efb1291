// audio_output.h: where the kit's mixed music goes: an SDL audio device or, for "No Sound" or
// when no device can be opened, a silent stand-in that takes buffers at a device's pace.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "platform/xmp/music_kit.h"

namespace zelto::sdl {

class audio_output : public xmp::sound_output {
 public:
  audio_output() = default;
  ~audio_output() override { close(); }
  audio_output(const audio_output&) = delete;
  audio_output& operator=(const audio_output&) = delete;

  // Opens the output the settings name (paused). Says once on standard error when no device
  // can be opened; the music then plays silently.
  xmp::output_format open(const xmp::sound_settings& settings) override;
  int64_t queued_frames() const override { return queued_frames_; }
  // The format it was opened with.
  const xmp::output_format& format() const { return format_; }
  void start(xmp::music_stream& stream) override;
  void stop() override;
  void close() override;

 private:
  bool open_device(const xmp::sound_settings& settings);
  void run_silently(xmp::music_stream* stream);
  static void fill_from_stream(void* output, uint8_t* out, int bytes);

  // The open SDL device; 0 when the music plays silently.
  uint32_t device_ = 0;
  // The format of the output, SDL device or not.
  xmp::output_format format_;
  // Frames queued ahead of each buffer SDL's device takes.
  int64_t queued_frames_ = 0;
  // Whether the "no device" message has been written already.
  bool said_no_device_ = false;
  // The stream SDL's callback fills from; set before the device is unpaused.
  std::atomic<xmp::music_stream*> feeding_{nullptr};
  // The silent stand-in's thread, and its order to stop.
  std::thread silent_thread_;
  std::atomic<bool> silent_running_{false};
};

}  // namespace zelto::sdl
