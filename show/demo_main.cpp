// demo_main.cpp: start-up and shutdown in their fixed order around the scene script.
#include "show/demo_main.h"

#include <cstdio>

#include "display/keyboard.h"
#include "display/page.h"
#include "display/presenter.h"
#include "display/video_mode.h"
#include "platform/music.h"
#include "platform/platform.h"
#include "show/data_file.h"
#include "show/program_start.h"
#include "show/scene_script.h"
#include "show/steering.h"

namespace zelto {

static void print_sign_off() {
  std::fputs(sign_off, stdout);
  std::fflush(stdout);
}

// Stops and releases the music (if loaded) and the data file: the tail of the shutdown order.
static void stop_music_and_close(music_module* module) {
  if (module != nullptr) {
    music_stop_module(module);
    music_free_module(module);
  }
  music_close();
  close_data_file();
}

// The exit status of a show that ran to its shutdown: 128 + N after a stop by signal N, else 0.
static int ending_status() {
  const int signal_number = platform_stop_signal();
  return signal_number == 0 ? 0 : 128 + signal_number;
}

// A stop asked for while the music starts: nothing more is started, what was is shut down.
static int stop_during_start_up(music_module* module) {
  stop_music_and_close(module);
  print_sign_off();
  return ending_status();
}

// Closes the data file however the show ends, a failure of the music kit included.
struct data_file_closer {
  data_file_closer() = default;
  data_file_closer(const data_file_closer&) = delete;
  data_file_closer& operator=(const data_file_closer&) = delete;
  ~data_file_closer() { close_data_file(); }
};

// Back to where the first picture is about to be drawn: every layer as the program finds it, the data
// file at its first byte, the music from its start and the screen cleared, as after start-up.
static void start_again(music_module* module) {
  music_stop_module(module);
  reset_to_program_start();
  rewind_data_file();
  music_play_module(module, 0);
  clear_graphics_mode();
}

int demo_main(const show_files& files, show_repeat repeat, const show_steering* steering) {
  reset_to_program_start();
  if (!open_data_file(files.data_file_name)) {
    select_text_mode();
    if (files.data_file_search != nullptr) std::fprintf(stderr, "%s\n", files.data_file_search);
    std::fputs("Cannot open demo datafile.\n", stderr);
    print_sign_off();
    return 1;
  }
  const data_file_closer data_file_guard;
  // A show that nobody could see stops before its music starts. A stop asked for meanwhile is a stop.
  if (!graphics_mode_possible()) {
    select_text_mode();
    close_data_file();
    return platform_stop_signal() != 0 ? stop_during_start_up(nullptr) : 1;
  }

  music_set_defaults();
  music_config_screen();
  if (platform_stop_requested()) return stop_during_start_up(nullptr);
  music_init();
  music_module* module = music_load_module(files.module_file_name);
  if (platform_stop_requested()) return stop_during_start_up(module);
  music_play_module(module, 0);

  if (!select_graphics_mode()) {
    stop_music_and_close(module);
    return 1;
  }
  install_keyboard_handler();
  const page_buffer back_buffer = alloc_page();
  const page_buffer backdrop_buffer = alloc_page();

  if (back_buffer == nullptr || backdrop_buffer == nullptr) {
    restore_keyboard_handler();
    select_text_mode();
    std::fputs("Not enough memory for the show's two 64000-byte pages.\n", stderr);
    stop_music_and_close(module);
    return 1;
  }

  try {
    const show_pages pages{back_buffer.get(), backdrop_buffer.get()};
    if (steering != nullptr) {
      play_steered_show(pages, *steering, repeat);
    } else {
      run_scene_script(pages);
      while (repeat == show_repeat::until_stopped && !platform_stop_requested()) {
        start_again(module);
        run_scene_script(pages);
      }
    }
  } catch (const show_stopped&) {
    // The window was closed or a stop signal came: the show ends as it would at its end.
  }

  restore_keyboard_handler();
  select_text_mode();
  stop_music_and_close(module);
  print_sign_off();
  return ending_status();
}

int run_show(const show_files& files, show_repeat repeat, const show_steering* steering) {
  try {
    return demo_main(files, repeat, steering);
  } catch (const music_kit_error& error) {
    restore_keyboard_handler();
    select_text_mode();
    std::fprintf(stderr, "MIDAS Error: %s\n", error.what());
    // A stop asked for meanwhile (while a module was judged) still ends the program as a stop does.
    if (platform_stop_signal() != 0) {
      print_sign_off();
      return ending_status();
    }
  } catch (const music_kit_shutdown_error& error) {
    restore_keyboard_handler();
    select_text_mode();
    std::fprintf(stderr, "FATAL MIDAS uninitialization failure: %s\n", error.what());
  }
  return 1;
}

}  // namespace zelto
