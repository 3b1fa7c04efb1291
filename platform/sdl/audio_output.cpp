// audio_output.cpp: the SDL device, filled from SDL's audio thread, and the silent stand-in,
// a thread that hands the stream one buffer per buffer length on the steady clock.
#include "platform/sdl/audio_output.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/sdl/quiet_stderr.h"
#include "platform/sdl/show_clock.h"

namespace {

// Frames per buffer the silent stand-in takes, as a device of the same rate would.
constexpr int silent_buffer_frames = 1024;

// The open SDL device; 0 when the music plays silently.
SDL_AudioDeviceID device = 0;
// The format of the output, SDL device or not.
output_format chosen_format;
// Frames queued ahead of each buffer SDL's device takes.
int64_t queued_frames = 0;
// Whether the "no device" message has been written already.
bool said_no_device = false;
// The stream SDL's callback fills from; set before the device is unpaused.
std::atomic<music_stream*> feeding{nullptr};
// The silent stand-in's thread, and its order to stop.
std::thread silent_thread;
// Cleared to make the silent stand-in return.
std::atomic<bool> silent_running{false};

void fill_from_stream(void*, Uint8* out, int bytes) {
  feeding.load(std::memory_order_acquire)->fill(out, bytes, steady_now_ns());
}

// Frames per SDL buffer: about 23 ms of sound, a power of two.
Uint16 buffer_frames(int rate) { return rate <= 22050 ? 512 : 1024; }

bool open_device(const sound_settings& settings) {
  const quiet_stderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = settings.rate;
  wanted.format = settings.bits == 8 ? AUDIO_U8 : AUDIO_S16SYS;
  wanted.channels = static_cast<Uint8>(settings.channels);
  wanted.samples = buffer_frames(settings.rate);
  wanted.callback = fill_from_stream;
  SDL_AudioSpec obtained{};
  const char* name = settings.device_name.empty() ? nullptr : settings.device_name.c_str();
  // SDL converts when the device differs, so the player always mixes the chosen format.
  device = SDL_OpenAudioDevice(name, 0, &wanted, &obtained, 0);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // SDL's stand-in drivers (none, or to a file) play each buffer as they take it; a real
  // device has about one more buffer queued.
  const char* driver = SDL_GetCurrentAudioDriver();
  const bool stand_in =
      driver != nullptr && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0);
  queued_frames = stand_in ? 0 : obtained.samples;
  return true;
}

void run_silently(music_stream* stream) {
  std::vector<uint8_t> buffer(static_cast<size_t>(silent_buffer_frames * chosen_format.frame_bytes()));
  const int64_t period_ns = int64_t{silent_buffer_frames} * 1'000'000'000 / chosen_format.rate;
  // Each buffer is handed over at the time it is due, so the heard position follows the
  // steady clock exactly even when this thread wakes late.
  int64_t due_ns = steady_now_ns();
  while (silent_running.load()) {
    stream->fill(buffer.data(), static_cast<int>(buffer.size()), due_ns);
    due_ns += period_ns;
    sleep_until_steady_ns(due_ns);
  }
}

}  // namespace

void open_audio_output(const sound_settings& settings) {
  chosen_format = {settings.rate, settings.channels, settings.bits};
  device = 0;
  queued_frames = 0;
  if (settings.no_sound || open_device(settings)) return;
  if (!said_no_device) {
    std::fprintf(stderr, "No audio device could be opened (%s); the music plays silently.\n", SDL_GetError());
    said_no_device = true;
  }
}

output_format audio_output_format() { return chosen_format; }

int64_t audio_output_queued_frames() { return queued_frames; }

void start_audio_output(music_stream* stream) {
  feeding.store(stream, std::memory_order_release);
  if (device != 0) {
    SDL_PauseAudioDevice(device, 0);
    return;
  }
  silent_running.store(true);
  silent_thread = std::thread(run_silently, stream);
}

void stop_audio_output() {
  // Pausing takes the device's lock, so the callback is not running once it returns.
  if (device != 0) SDL_PauseAudioDevice(device, 1);
  silent_running.store(false);
  if (silent_thread.joinable()) silent_thread.join();
}

void close_audio_output() {
  stop_audio_output();
  if (device != 0) {
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  device = 0;
}
