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

// Frames per SDL buffer: about 23 ms of sound, a power of two.
Uint16 buffer_frames(int rate) { return rate <= 22050 ? 512 : 1024; }

}  // namespace

namespace zelto::sdl {

void audio_output::fill_from_stream(void* output, Uint8* out, int bytes) {
  static_cast<audio_output*>(output)
      ->feeding_.load(std::memory_order_acquire)
      ->fill(out, bytes, steady_now_ns());
}

bool audio_output::open_device(const xmp::sound_settings& settings) {
  const quiet_stderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = settings.rate;
  wanted.format = settings.bits == 8 ? AUDIO_U8 : AUDIO_S16SYS;
  wanted.channels = static_cast<Uint8>(settings.channels);
  wanted.samples = buffer_frames(settings.rate);
  wanted.callback = fill_from_stream;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  const char* name = settings.device_name.empty() ? nullptr : settings.device_name.c_str();
  // SDL converts when the device differs, so the player always mixes the chosen format.
  device_ = SDL_OpenAudioDevice(name, 0, &wanted, &obtained, 0);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // SDL's stand-in drivers (none, or to a file) play each buffer as they take it; a real
  // device has about one more buffer queued.
  const char* driver = SDL_GetCurrentAudioDriver();
  const bool stand_in =
      driver != nullptr && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0);
  queued_frames_ = stand_in ? 0 : obtained.samples;
  return true;
}

void audio_output::run_silently(xmp::music_stream* stream) {
  std::vector<uint8_t> buffer(static_cast<size_t>(silent_buffer_frames * format_.frame_bytes()));
  const int64_t period_ns = int64_t{silent_buffer_frames} * 1'000'000'000 / format_.rate;
  // Each buffer is handed over at the time it is due, so the heard position follows the
  // steady clock exactly even when this thread wakes late.
  int64_t due_ns = steady_now_ns();
  while (silent_running_.load()) {
    stream->fill(buffer.data(), static_cast<int>(buffer.size()), due_ns);
    due_ns += period_ns;
    sleep_until_steady_ns(due_ns);
  }
}

xmp::output_format audio_output::open(const xmp::sound_settings& settings) {
  format_ = {settings.rate, settings.channels, settings.bits};
  device_ = 0;
  queued_frames_ = 0;
  if (!settings.no_sound && !open_device(settings) && !said_no_device_) {
    std::fprintf(stderr, "No audio device could be opened (%s); the music plays silently.\n", SDL_GetError());
    said_no_device_ = true;
  }
  return format_;
}

void audio_output::start(xmp::music_stream& music) {
  xmp::music_stream* stream = &music;
  feeding_.store(stream, std::memory_order_release);
  if (device_ != 0) {
    SDL_PauseAudioDevice(device_, 0);
    return;
  }
  silent_running_.store(true);
  silent_thread_ = std::thread([this, stream] { run_silently(stream); });
}

void audio_output::stop() {
  // Pausing takes the device's lock, so the callback is not running once it returns.
  if (device_ != 0) SDL_PauseAudioDevice(device_, 1);
  silent_running_.store(false);
  if (silent_thread_.joinable()) silent_thread_.join();
}

void audio_output::close() {
  stop();
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  device_ = 0;
}

}  // namespace zelto::sdl
