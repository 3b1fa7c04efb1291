// command_line.cpp: zelto's options, read with CLI11, and its help text.
#include "programs/zelto/command_line.h"

#include "programs/command_line/command_line_reading.h"
#include "programs/command_line/program_version.h"

namespace zelto {

namespace {

// The window can be no smaller than the picture's 4:3 shape, 320 x 240.
constexpr int largest_window_side = 16384;

// Accepts "WxH" only when both sides are at least 320 x 240 and at most 16384; the check on
// --window and the option's function each call it, so the text is parsed twice.
std::optional<size_pair> window_size(const std::string& text) {
  return parse_size(text, 320, 240, largest_window_side, largest_window_side, false);
}

// Handed to read_command_line with the app, which decides when it is printed.
const char* const help_text = R"(Usage: zelto [OPTION]...
Plays the show: eight scenes in a 320 x 200, 256-colour picture, in step with their music. With no
options it starts with the sound set-up screen when run from a terminal, then opens a 960 x 720
window and plays to the end. Alt+Enter toggles full screen; closing the window ends the show.

Picture:
  -f, --fullscreen      start in full screen (on the whole display, the picture letterboxed)
      --window WxH      the window's size in pixels, at least 320x240  [960x720]
      --integer-scale   scale the picture by whole multiples of its 4:3 shape only
      --display N       open on display N, counted from 0  [0]
      --remember-window keep the full screen, window size and integer scaling given here in
                        the settings file, for the next starts; the command line wins over them

Sound:
      --sound DEVICE    play through the output named DEVICE (as the set-up screen and
                        --list-sound list it), "default" for the system's default output, or
                        "none" for silence
      --list-sound      the outputs the set-up screen lists, one a line, then end
      --rate HZ         the music's mixing rate, 8000 to 49170  [44100]
      --setup           show the set-up screen even when --sound or --rate is given
      --no-setup        skip the set-up screen: the defaults, or what --sound and --rate say
Without --setup, giving --sound or --rate skips the screen. Its choices are remembered in
$XDG_CONFIG_HOME/zelto/sound.conf (~/.config/zelto/sound.conf) and offered first next time.

Show:
      --data FOLDER     read zelto.dat and zeltomod.s3m from FOLDER only
      --loop            at the end, play again from the first picture, until the window is
                        closed or the program is told to stop (SIGTERM, SIGHUP, SIGINT)
  -h, --help            this text, then end
  -V, --version         the program's version, then end

Without --data each file is looked for in the current folder, then in $XDG_DATA_HOME/zelto
(~/.local/share/zelto), then in each folder of $XDG_DATA_DIRS (/usr/local/share:/usr/share)
followed by /zelto, then in the share/zelto folder of the installation.

Exit status: 0 when the show ended or the window was closed; 1 when a data file or a device
failed; 2 for a mistake on the command line; 128 + N after signal N.
)";

}  // namespace

// Binds each option to a field of `options` or a local, lets read_command_line run CLI11 over the
// words, then settles what depends on several options. The result holds options to run with, or
// the text to print and a status, as with help, a mistake or --list-sound.
parsed_player_command_line parse_player_command_line(const std::vector<std::string>& words,
                                                     const sound_card_lister& list_sound_cards) {
  player_options options;
  CLI::App app("", "zelto");
  // Handed the version text along with the app.
  follow_conventions(app, program_version());

  app.add_flag("-f,--fullscreen", options.window.fullscreen);
  app.add_option_function<std::string>("--window",
                                       [&options](const std::string& text) {
                                         // The check below runs before this function, so a size is
                                         // always there by now.
                                         const size_pair size = *window_size(text);
                                         options.window.width = size.width;
                                         options.window.height = size.height;
                                       })
      ->check(wanting([](const std::string& text) { return window_size(text).has_value(); },
                      "a size such as 1280x960, at least 320x240"));
  app.add_flag("--integer-scale", options.window.integer_scale);
  app.add_flag("--remember-window", options.remember_window);
  // --display accepts only whole numbers 0 to 63.
  app.add_option("--display", options.window.display)->check(whole_number_from(0, 63));

  // The outputs are looked up once, and only when a name is to be found among them.
  std::optional<std::vector<sound_card>> cards;
  // Lists the outputs on the first lookup only and keeps them in `cards`. The pointer it returns
  // points into that vector, which is not filled again. With --sound given, the check and then the
  // function each call this, but the outputs are listed once.
  const auto card_named = [&cards, &list_sound_cards](const std::string& name) -> const sound_card* {
    if (!cards) cards = list_sound_cards();
    for (const sound_card& card : *cards) {
      if (card.name == name) return &card;
    }
    return nullptr;
  };
  app.add_option_function<std::string>("--sound",
                                       [&options, &card_named](const std::string& name) {
                                         // Both words clear the device name; only "none" also
                                         // turns the sound off.
                                         if (name == "none" || name == "default") {
                                           options.sound.no_sound = name == "none";
                                           options.sound.device = std::string();
                                           return;
                                         }
                                         // The check has already found an output of this name.
                                         const sound_card& card = *card_named(name);
                                         // An output the set-up screen lists may itself be silent.
                                         options.sound.no_sound = card.silent;
                                         options.sound.device = card.device_name;
                                       })
      ->check(wanting(
          [&card_named](const std::string& name) {
            // An empty name is refused before any lookup, so it never causes a listing.
            return name == "none" || name == "default" || (!name.empty() && card_named(name) != nullptr);
          },
          "an output's name as --list-sound lists it, default or none"));
  bool list_sound = false;
  app.add_flag("--list-sound", list_sound);
  std::optional<int> rate;
  app.add_option("--rate", rate)->check(whole_number_from(8000, 49170));
  bool setup = false;
  bool no_setup = false;
  CLI::Option* setup_flag = app.add_flag("--setup", setup);
  // Giving both --setup and --no-setup is a command-line mistake for CLI11.
  app.add_flag("--no-setup", no_setup)->excludes(setup_flag);

  app.add_option("--data", options.data_folder)
      ->check(wanting([](const std::string& folder) { return !folder.empty(); }, "a folder"));
  app.add_flag("--loop", options.loop);

  const command_line_outcome outcome = read_command_line(app, words, help_text);
  // Help, version or a mistake: nothing to run, only the message and its status.
  if (!outcome.run) return {std::nullopt, outcome.message, outcome.status};
  if (list_sound) {
    std::string names;
    // Reuses the list when --sound has already fetched it; otherwise the lister is asked here.
    // Each name ends with its own line end.
    for (const sound_card& card : cards ? *cards : list_sound_cards()) names += card.name + "\n";
    return {std::nullopt, names, 0};
  }
  // Stays empty when --rate is not given.
  options.sound.rate = rate;
  // --setup wins over everything else. Otherwise --no-setup, a device set by --sound, or a rate
  // each skip the screen. With none of these, the screen setting keeps the value sound_request
  // gives it.
  if (setup) {
    options.sound.screen = setup_screen::always;
  } else if (no_setup || options.sound.device || rate) {
    options.sound.screen = setup_screen::never;
  }
  return {options, "", 0};
}

}  // namespace zelto
