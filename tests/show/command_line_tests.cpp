// The program's command line and where it looks for its data files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "programs/command_line/data_search.h"
#include "programs/command_line/program_version.h"
#include "programs/zelto/command_line.h"

namespace zelto {

namespace {

namespace fs = std::filesystem;

// The outputs of a machine with speakers and headphones, as the set-up screen lists them.
const std::vector<sound_card> machine_cards{
    {"Speakers", {}}, {"Headphones", "Headphones"}, {"No Sound", {}, true}};

// Puts the program's name in front of the words, as argv would carry it, so each test lists only
// its options. The default lister hands back machine_cards, so names such as Headphones resolve
// without a real sound system.
parsed_player_command_line parse(
    std::vector<std::string> words, const sound_card_lister& cards = [] { return machine_cards; }) {
  words.insert(words.begin(), "zelto");
  return parse_player_command_line(words, cards);
}

// With no options, parsing still succeeds, and every field keeps its zero or default: the set-up
// screen is when_terminal and the data folder is the empty string.
TEST(player_command_line, no_options_is_the_show_as_it_always_was) {
  const parsed_player_command_line c = parse({});
  ASSERT_TRUE(c.options);
  EXPECT_FALSE(c.options->window.fullscreen);
  EXPECT_EQ(c.options->window.width, 0);
  EXPECT_FALSE(c.options->window.integer_scale);
  EXPECT_EQ(c.options->window.display, 0);
  EXPECT_FALSE(c.options->sound.device);
  EXPECT_FALSE(c.options->sound.no_sound);
  EXPECT_FALSE(c.options->sound.rate);
  EXPECT_EQ(c.options->sound.screen, setup_screen::when_terminal);
  EXPECT_EQ(c.options->data_folder, "");
  EXPECT_FALSE(c.options->loop);
}

// Each case parses its words on their own and checks a single predicate on the options it gets
// back. Where an option is repeated, the last one wins, as the two --display values show.
TEST(player_command_line, each_option_has_its_effect) {
  struct test_case {
    std::vector<std::string> words;
    std::function<bool(const player_options&)> holds;
  };
  const test_case cases[] = {
      {{"--fullscreen"}, [](const player_options& o) { return o.window.fullscreen; }},
      {{"-f"}, [](const player_options& o) { return o.window.fullscreen; }},
      {{"--window", "1280x960"},
       [](const player_options& o) { return o.window.width == 1280 && o.window.height == 960; }},
      {{"--window=320x240"},
       [](const player_options& o) { return o.window.width == 320 && o.window.height == 240; }},
      {{"--integer-scale"}, [](const player_options& o) { return o.window.integer_scale; }},
      {{"--display", "1"}, [](const player_options& o) { return o.window.display == 1; }},
      {{"--sound", "Headphones"},
       [](const player_options& o) {
         // Naming a real output also turns the set-up screen off, since the choice has already
         // been made.
         return o.sound.device == "Headphones" && !o.sound.no_sound && o.sound.screen == setup_screen::never;
       }},
      {{"--sound", "Speakers"},
       [](const player_options& o) { return !o.sound.no_sound && o.sound.device == ""; }},
      {{"--sound", "No Sound"},
       [](const player_options& o) { return o.sound.no_sound && o.sound.device == ""; }},
      {{"--sound", "none"}, [](const player_options& o) { return o.sound.no_sound && o.sound.device == ""; }},
      {{"--sound", "default"},
       [](const player_options& o) { return !o.sound.no_sound && o.sound.device == ""; }},
      {{"--rate", "22050"},
       [](const player_options& o) {
         // --rate on its own also implies the never screen.
         return o.sound.rate == 22050 && o.sound.screen == setup_screen::never;
       }},
      {{"--rate", "48000", "--setup"},
       [](const player_options& o) {
         // Given together with --rate, --setup wins over the never that --rate implies.
         return o.sound.rate == 48000 && o.sound.screen == setup_screen::always;
       }},
      {{"--setup"}, [](const player_options& o) { return o.sound.screen == setup_screen::always; }},
      {{"--no-setup"},
       [](const player_options& o) { return o.sound.screen == setup_screen::never && !o.sound.rate; }},
      {{"--data", "/srv/show"}, [](const player_options& o) { return o.data_folder == "/srv/show"; }},
      // A value that only looks like an option is a value.
      {{"--data", "-show", "--loop"},
       [](const player_options& o) { return o.data_folder == "-show" && o.loop; }},
      {{"--loop"}, [](const player_options& o) { return o.loop; }},
      {{"--display", "0", "--display", "2"}, [](const player_options& o) { return o.window.display == 2; }},
  };
  // ASSERT ends the whole test at the first case that fails to parse, and prints the parser's
  // message with it.
  for (const test_case& c : cases) {
    const parsed_player_command_line r = parse(c.words);
    ASSERT_TRUE(r.options) << c.words.front() << ": " << r.message;
    EXPECT_TRUE(c.holds(*r.options)) << c.words.front();
  }
}

// Every mistake gives no options, status 2, and a message that starts with the listed text.
// Several entries are only a prefix: "--window wants a size" also matches the longer text that
// quotes the bad value.
TEST(player_command_line, mistakes_are_one_line_and_status_two) {
  struct test_case {
    std::vector<std::string> words;
    std::string says;
  };
  const test_case cases[] = {
      {{"--colour"}, "zelto: unknown option --colour"},
      {{"-x"}, "zelto: unknown option -x"},
      {{"show.dat"}, "zelto: unexpected argument \"show.dat\""},
      {{"--window"}, "zelto: --window needs a value"},
      {{"--window", "0x0"}, "zelto: --window wants a size such as 1280x960, at least 320x240, not \"0x0\""},
      {{"--window", "800"}, "zelto: --window wants a size"},
      {{"--window", "319x240"}, "zelto: --window wants a size"},
      {{"--rate", "1"}, "zelto: --rate wants a whole number from 8000 to 49170, not \"1\""},
      {{"--rate", "44100Hz"}, "zelto: --rate wants a whole number from 8000 to 49170"},
      {{"--rate"}, "zelto: --rate needs a value"},
      {{"--sound", "--rate", "22050"}, "zelto: --sound needs a value"},
      {{"--data", "--loop"}, "zelto: --data needs a value"},
      {{"--window", "-f"}, "zelto: --window needs a value"},
      {{"--loop", "--display", "--rate=22050"}, "zelto: --display needs a value"},
      {{"--display", "-1"}, "zelto: --display wants a whole number from 0 to 63"},
      {{"--sound", ""}, "zelto: --sound wants an output's name as --list-sound lists it, default or none"},
      {{"--sound", "bogus"},
       "zelto: --sound wants an output's name as --list-sound lists it, default or none, not \"bogus\""},
      {{"--sound", "headphones"}, "zelto: --sound wants an output's name"},
      {{"--sound"}, "zelto: --sound needs a value"},
      {{"--data="}, "zelto: --data"},
      {{"--setup", "--no-setup"}, "zelto: --setup excludes --no-setup"},
  };
  for (const test_case& c : cases) {
    const parsed_player_command_line r = parse(c.words);
    EXPECT_FALSE(r.options) << c.says;
    EXPECT_EQ(r.status, 2) << c.says;
    // rfind(says, 0) can only match at position 0, so it returning 0 is a starts-with test.
    EXPECT_EQ(r.message.rfind(c.says, 0), 0u) << r.message;
    // From its first newline on, the message must be exactly the help hint, so the error itself is
    // always a single line.
    EXPECT_EQ(r.message.substr(r.message.find('\n')), "\nTry 'zelto --help'.") << r.message;
  }
}

// Listing is an answer rather than options: status 0, with each output name on its own line, in
// the lister's order.
TEST(player_command_line, list_sound_prints_the_outputs_one_a_line) {
  const parsed_player_command_line listed = parse({"--list-sound"});
  EXPECT_FALSE(listed.options);
  EXPECT_EQ(listed.status, 0);
  EXPECT_EQ(listed.message, "Speakers\nHeadphones\nNo Sound\n");
  // A machine without outputs lists the one choice it has.
  EXPECT_EQ(parse({"--list-sound"}, [] { return sound_cards_of(std::nullopt, {}); }).message, "No Sound\n");
}

// Looking the outputs up starts the sound system: only a name to find, or the list, asks for them.
TEST(player_command_line, outputs_are_looked_up_only_when_a_name_needs_them) {
  // Counts how many times the parser calls the lister.
  int lookups = 0;
  const sound_card_lister counted = [&lookups] {
    ++lookups;
    return machine_cards;
  };
  // None of these four words need a name resolved: default and none are keywords, and --rate sets
  // no output.
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{}, {"--sound", "none"}, {"--sound", "default"}, {"--rate", "22050"}}) {
    EXPECT_TRUE(parse(words, counted).options);
  }
  EXPECT_EQ(lookups, 0);
  // A name to find and --list-sound together still cost only one lookup, so both must share one
  // fetched list. The message ends with the list's last line.
  EXPECT_TRUE(parse({"--sound", "Headphones", "--list-sound"}, counted).message.ends_with("No Sound\n"));
  EXPECT_EQ(lookups, 1);
}

// --help wins over the options given before it. The text starts with the usage line and mentions
// every option, the XDG_DATA_DIRS variable and sound.conf.
TEST(player_command_line, help_and_version_are_texts_to_print_with_status_zero) {
  const parsed_player_command_line help = parse({"--fullscreen", "--help"});
  EXPECT_FALSE(help.options);
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.message.rfind("Usage: zelto [OPTION]...\n", 0), 0u);
  for (const char* word :
       {"--fullscreen", "--window", "--integer-scale", "--display", "--sound", "--rate", "--setup",
        "--no-setup", "--data", "--loop", "--version", "--list-sound", "XDG_DATA_DIRS", "sound.conf"})
    EXPECT_NE(help.message.find(word), std::string::npos) << word;
  // The short -h form gives exactly the same text.
  EXPECT_EQ(parse({"-h"}).message, help.message);

  // The version text is the program's name, program_version() and a newline, with status 0. The
  // short -V form matches it.
  const parsed_player_command_line version = parse({"--version"});
  EXPECT_FALSE(version.options);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.message, std::string("zelto ") + program_version() + "\n");
  EXPECT_EQ(parse({"-V"}).message, version.message);
}

// In each call, a relative entry such as "relative" in the colon-separated list is dropped. The
// other system entries each gain a zelto subfolder, in the order given, and the last argument is
// appended as it stands.
TEST(data_search, folders_in_the_order_of_the_base_directories) {
  const std::vector<fs::path> given = data_folders(
      {"", "/home/u/data", "/opt/share:relative:/usr/share", "/home/u", "/opt/zelto/share/zelto"});
  EXPECT_EQ(given, (std::vector<fs::path>{"", "/home/u/data/zelto", "/opt/share/zelto", "/usr/share/zelto",
                                          "/opt/zelto/share/zelto"}));
  // nullptr and "" are treated the same. With both the second and third unset, the search falls
  // back to the home folder's .local/share and to /usr/local/share and /usr/share. An empty last
  // argument adds nothing.
  const std::vector<fs::path> unset = data_folders({"", nullptr, "", "/home/u", ""});
  EXPECT_EQ(unset, (std::vector<fs::path>{"", "/home/u/.local/share/zelto", "/usr/local/share/zelto",
                                          "/usr/share/zelto"}));
  // A non-empty first argument replaces the whole search, leaving that folder alone.
  EXPECT_EQ(data_folders({"mine", "/home/u/data", nullptr, "/home/u", "/opt"}),
            (std::vector<fs::path>{"mine"}));
  // An installation under /usr is one of the system's folders: searched, and named, once.
  EXPECT_EQ(data_folders({"", "/home/u/data", "/usr/share", "/home/u", "/usr/share/zelto"}),
            (std::vector<fs::path>{"", "/home/u/data/zelto", "/usr/share/zelto"}));
}

// Each test gets a fresh folder under the temporary directory, named by process id so that
// parallel runs do not collide. It holds empty first and second subfolders, and the whole tree is
// removed afterwards.
class data_search_test : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root / "first");
    fs::create_directories(root / "second");
  }
  void TearDown() override { fs::remove_all(root); }

  const fs::path root = fs::temp_directory_path() / ("zelto-search-" + std::to_string(::getpid()));
};

// Folders are tried in order and the first that holds the name wins. The "" folder is the current
// one, so in the two lookups that follow the file is found in a later folder.
TEST_F(data_search_test, each_file_from_the_first_folder_that_holds_it) {
  std::ofstream(root / "second/zelto.dat") << "x";
  std::ofstream(root / "first/zeltomod.s3m") << "x";
  std::ofstream(root / "second/zeltomod.s3m") << "x";
  const std::vector<fs::path> folders{"", root / "first", root / "second"};
  EXPECT_EQ(find_data_file("zelto.dat", folders).path, (root / "second/zelto.dat").string());
  EXPECT_EQ(find_data_file("zeltomod.s3m", folders).path, (root / "first/zeltomod.s3m").string());
  // Found nowhere: named as in the first folder, so that it is reported as missing there.
  EXPECT_EQ(find_data_file("other.dat", folders).path, "other.dat");
  // When the first folder is named, a missing file's path is built under it rather than left bare.
  EXPECT_EQ(find_data_file("other.dat", {root / "first"}).path, (root / "first/other.dat").string());
}

// Anything of the name that is not a regular file, or a link to one, is passed over and named.
TEST_F(data_search_test, skips_what_is_not_a_regular_file_and_says_so) {
  // Every case puts something at first/zelto.dat, while second keeps a real file. The something is
  // either skipped in favour of the second folder's file or, for a link to a file, taken itself.
  std::ofstream(root / "second/zelto.dat") << "x";
  struct test_case {
    const char* name;
    void (*make)(const fs::path& path);
    const char* kind;  // as the line names it; empty: taken
  };
  const test_case cases[] = {
      {"a folder", [](const fs::path& path) { fs::create_directory(path); }, "a folder"},
      {"a FIFO", [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "a FIFO"},
      {"a broken link", [](const fs::path& path) { fs::create_symlink("nowhere", path); }, "a broken link"},
      {"a link to a folder", [](const fs::path& path) { fs::create_directory_symlink("/", path); },
       "a folder"},
      {"a link to a file", [](const fs::path& path) { fs::create_symlink("../second/zelto.dat", path); }, ""},
  };
  for (const test_case& item : cases) {
    SCOPED_TRACE(item.name);
    const fs::path entry = root / "first/zelto.dat";
    item.make(entry);
    const found_data_file found = find_data_file("zelto.dat", {root / "first", root / "second"});
    // An empty kind marks the one case where the entry in the first folder is accepted.
    EXPECT_EQ(found.path, (*item.kind == '\0' ? entry : root / "second/zelto.dat").string());
    // Nowhere else: the line names the folders and what was skipped.
    const found_data_file alone = find_data_file("zelto.dat", {root / "first", root / "none"});
    // Even when the entry is skipped and nothing is found, the path falls back to the entry's
    // place in the first folder.
    EXPECT_EQ(alone.path, entry.string());
    if (*item.kind != '\0') {
      EXPECT_EQ(alone.where_looked, "Looked for zelto.dat, a regular file or a link to one, in " +
                                        (root / "first").string() + " and " + (root / "none").string() +
                                        ": not there; skipped " + entry.string() + ": " + item.kind + ".");
    }
    // Clears the entry so the next case can create its own thing at the same path.
    // std::filesystem::remove deletes a link itself, not its target.
    fs::remove(entry);
  }
}

// The message has several forms. The "" folder is named as the current folder, followed by its
// absolute path. A single folder is marked "only". A single folder that is missing, or that is a
// file, drops the regular-file clause and says why the search stopped.
TEST_F(data_search_test, the_line_names_the_folders_searched_or_the_folder_given) {
  std::ofstream(root / "file") << "x";
  struct test_case {
    std::vector<fs::path> folders;
    std::string where_looked;
  };
  const test_case cases[] = {
      {{"", root / "first", root / "second"},
       "Looked for zelto.dat, a regular file or a link to one, in the current folder (" +
           fs::current_path().string() + "), " + (root / "first").string() + " and " +
           (root / "second").string() + ": not there."},
      {{root / "first"},
       "Looked for zelto.dat, a regular file or a link to one, in " + (root / "first").string() +
           " only: not there."},
      {{root / "none"},
       "Looked for zelto.dat in " + (root / "none").string() + " only: that folder does not exist."},
      {{root / "file"},
       "Looked for zelto.dat in " + (root / "file").string() + " only: that is not a folder."},
  };
  // Only the where_looked text is compared here, since none of these folders holds zelto.dat.
  for (const test_case& item : cases)
    EXPECT_EQ(find_data_file("zelto.dat", item.folders).where_looked, item.where_looked);
}

}  // namespace

}  // namespace zelto
