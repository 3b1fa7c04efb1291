// audio_output.h: where the kit's mixed music goes: an SDL audio device or, for "No Sound" or
// when no device can be opened, a silent stand-in that takes buffers at a device's pace.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "platform/sdl/sound_settings.h"
#include "platform/xmp/module_player.h"
#include "platform/xmp/music_stream.h"

class audio_output {
 public:
  audio_output() = default;
  ~audio_output() { close(); }
  audio_output(const audio_output&) = delete;
  audio_output& operator=(const audio_output&) = delete;

  // Opens the output the settings name (paused). Says once on standard error when no device
  // can be opened; the music then plays silently.
  void open(const sound_settings& settings);
  // The format the output takes.
  const output_format& format() const { return format_; }
  // How many frames the output keeps queued ahead of each buffer it takes.
  int64_t queued_frames() const { return queued_frames_; }
  // Starts taking buffers from `stream` (the stream is started already).
  void start(music_stream* stream);
  // No buffer is taken any more once this returns.
  void stop();
  void close();

 private:
  bool open_device(const sound_settings& settings);
  void run_silently(music_stream* stream);
  static void fill_from_stream(void* output, uint8_t* out, int bytes);

  // The open SDL device; 0 when the music plays silently.
  uint32_t device_ = 0;
  // The format of the output, SDL device or not.
  output_format format_;
  // Frames queued ahead of each buffer SDL's device takes.
  int64_t queued_frames_ = 0;
  // Whether the "no device" message has been written already.
  bool said_no_device_ = false;
  // The stream SDL's callback fills from; set before the device is unpaused.
  std::atomic<music_stream*> feeding_{nullptr};
  // The silent stand-in's thread, and its order to stop.
  std::thread silent_thread_;
  std::atomic<bool> silent_running_{false};
};
