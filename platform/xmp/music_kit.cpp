// music_kit.cpp: the one music kit, and the calls of music.h on the kit in use. A failure shuts
// down what the kit started before it is thrown, so that the program can end right after it.
#include "platform/xmp/music_kit.h"

#include <algorithm>
#include <utility>

#include "platform/xmp/module_player.h"

// A loaded song: a module read by libxmp, or a script.
struct music_module {
  std::unique_ptr<zelto::xmp::song_source> song;
};

namespace zelto::xmp {

namespace {

// A null handle is the program's fault: the kit reports it as a failure of its shutdown.
void check_module(const music_module* module, const char* operation) {
  if (module == nullptr) throw music_kit_shutdown_error(std::string(operation) + ": no module given");
}

}  // namespace

music_kit::music_kit(kit_options options, sound_output& output, music_clock& clock)
    : options_(std::move(options)), output_(output), clock_(clock), settings_(options_.defaults) {
  if (!options_.new_song) options_.new_song = [] { return std::make_unique<module_player>(); };
}

music_kit::~music_kit() { shut_down(); }

void music_kit::trace(const char* call) const {
  if (options_.trace) options_.trace(call);
}

void music_kit::fail(const std::string& message) {
  shut_down();
  throw music_kit_error(message);
}

void music_kit::set_defaults() {
  trace("music_set_defaults");
  settings_ = options_.defaults;
}

int music_kit::config_screen() {
  trace("music_config_screen");
  return options_.setup_screen ? options_.setup_screen(settings_) : 0;
}

void music_kit::init() {
  trace("music_init");
  format_ = output_.open(settings_);
  initialised_ = true;
}

music_module* music_kit::load(const char* file_name) {
  trace("music_load_module");
  auto module = std::make_unique<music_module>();
  module->song = options_.new_song();
  const std::string error = module->song->load(file_name);
  if (!error.empty()) fail(error);
  return module.release();
}

void music_kit::play(music_module* module) {
  trace("music_play_module");
  if (module == nullptr) fail("No module to play");
  if (!initialised_) fail("The sound system is not initialised");
  if (playing_ != nullptr) stop(playing_);
  playing_ = module;
  start_playing(0);
}

void music_kit::seek(int16_t position) {
  trace("music_seek");
  if (playing_ == nullptr) fail("No module to play");
  // What the output holds of the song before is dropped with it.
  output_.stop();
  start_playing(position);
}

void music_kit::start_playing(int16_t position) {
  const std::string error = playing_->song->start(format_, position);
  if (!error.empty()) fail(error);
  stream_.start(playing_->song.get(), output_.queued_frames(), options_.ends_with_song);
  info_ = {position, 0};
  output_.start(stream_);
  clock_.restart();
}

music_info& music_kit::info() {
  if (playing_ == nullptr) return info_;
  const heard_row row = stream_.row_at(clock_.heard_frame(stream_));
  const music_info heard{row.position, row.row};
  if (options_.row_read &&
      (heard.music_position != info_.music_position || heard.music_row != info_.music_row))
    options_.row_read(heard);
  info_ = heard;
  return info_;
}

void music_kit::wait_next_row(int64_t timeout_ns) {
  const int64_t deadline = clock_.now_ns() + timeout_ns;
  if (playing_ == nullptr) {
    clock_.sleep_until(deadline);
    return;
  }
  const int64_t row_start = stream_.row_at(clock_.heard_frame(stream_)).first_sample;
  for (;;) {
    const int64_t heard = clock_.heard_frame(stream_);
    const std::optional<int64_t> end = stream_.end_frame();
    if (stream_.row_at(heard).first_sample != row_start || (end && heard >= *end) ||
        clock_.now_ns() >= deadline)
      return;
    // Until the next row starts or, when the rows have ended before it, the song's end.
    const std::optional<int64_t> next = stream_.next_row_start_after(heard);
    clock_.sleep_until_heard(stream_, next ? next : end, deadline);
  }
}

void music_kit::stop(music_module* module) {
  trace("music_stop_module");
  check_module(module, "Stopping the module");
  if (module != playing_) return;
  output_.stop();
  module->song->stop();
  playing_ = nullptr;
}

void music_kit::free(music_module* module) {
  trace("music_free_module");
  check_module(module, "Freeing the module");
  if (module == playing_) stop(module);
  delete module;
}

void music_kit::close() {
  trace("music_close");
  shut_down();
}

void music_kit::shut_down() {
  if (playing_ != nullptr) {
    output_.stop();
    playing_->song->stop();
    playing_ = nullptr;
  }
  if (initialised_) output_.close();
  initialised_ = false;
}

}  // namespace zelto::xmp

namespace {

zelto::xmp::music_kit& kit() { return zelto::xmp::platform_music_kit(); }

}  // namespace

void music_set_defaults() { kit().set_defaults(); }

int music_config_screen() { return kit().config_screen(); }

void music_init() { kit().init(); }

music_module* music_load_module(const char* file_name) { return kit().load(file_name); }

// Extra channels (for sound effects besides the music) are not offered; the show asks for none.
void music_play_module(music_module* module, int) { kit().play(module); }

void music_seek(int16_t position) { kit().seek(position); }

void music_get_info(music_info** info) { *info = &kit().info(); }

void music_wait_next_row(int64_t timeout_ns) { kit().wait_next_row(timeout_ns); }

void music_stop_module(music_module* module) { kit().stop(module); }

void music_free_module(music_module* module) { kit().free(module); }

void music_close() { kit().close(); }
