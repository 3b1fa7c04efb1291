// setup_screen_probe.cpp: runs the music kit's start-up as the show does (defaults, set-up
// screen, init, load, play) and writes what the kit ended up with to a report file, for the
// set-up screen tests that drive it in a terminal. A third argument names the settings file.
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/music.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_state.h"
#include "platform/sdl/sound_settings.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s MODULE REPORT [SETTINGS]\n", argv[0]);
    return 2;
  }
  if (argc == 4) {
    sound_request request;
    request.remembered_file = argv[3];
    zelto::sdl::open_platform({.sound = request});
  }
  music_set_defaults();
  const int confirmed = music_config_screen();
  music_init();
  music_module* module = music_load_module(argv[1]);
  music_play_module(module, 0);
  // The music must move on, whatever was chosen.
  music_info* info = nullptr;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  do {
    music_wait_next_row(10'000'000);
    music_get_info(&info);
  } while (info->music_row < 2 && std::chrono::steady_clock::now() < give_up);
  music_stop_module(module);
  music_free_module(module);
  music_close();

  const zelto::xmp::sound_settings& settings = zelto::sdl::state().kit.settings();
  const zelto::xmp::output_format format = zelto::sdl::state().audio.format();
  std::FILE* report = std::fopen(argv[2], "w");
  if (report == nullptr) return 1;
  std::fprintf(
      report, "confirmed=%d no_sound=%d device='%s' rate=%d bits=%d channels=%d output_rate=%d moved_on=%d\n",
      confirmed, settings.no_sound ? 1 : 0, settings.device_name.c_str(), settings.rate, settings.bits,
      settings.channels, format.rate, info->music_row >= 2 ? 1 : 0);
  return std::fclose(report) == 0 ? 0 : 1;
}
