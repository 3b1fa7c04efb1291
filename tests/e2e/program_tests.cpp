// The real program from the outside: files present or not, a module that is broken, a whole run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/e2e/run_program.h"

namespace {

namespace fs = std::filesystem;

// Environment entries that make SDL use its headless drivers, so the program runs without a
// display or sound device.
const std::vector<std::string> dummy_drivers = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
// Expected standard output at the end of a run, with no newline. It is printed even when the data
// file is missing.
const std::string sign_off = "Haldorn - Vimmelkoor...";

// Each test gets a fresh temporary folder as the program's current folder, removed afterwards with
// anything the test put in it.
class program_test : public ::testing::Test {
 protected:
  void SetUp() override { folder = make_temp_folder("zelto-e2e"); }
  void TearDown() override { fs::remove_all(folder); }

  // Writes `bytes` as-is; an empty string leaves an empty file.
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }
  // Copies a file from the build's data folder under a new name. By default
  // std::filesystem::copy_file fails if the target exists, so callers remove the target between
  // runs.
  void copy_in(const std::string& generated, const std::string& name) {
    fs::copy_file(fs::path(ZELTO_DATA_DIR) / generated, folder / name);
  }
  // Entries in `environment` with '=' are set, and bare names are unset in the child.
  program_result run(double timeout = 60, const std::vector<std::string>& arguments = {},
                     std::vector<std::string> environment = dummy_drivers) {
    return run_program(ZELTO_PROGRAM, folder, environment, timeout, arguments);
  }

  fs::path folder;
};

// XDG_DATA_HOME and XDG_DATA_DIRS point at folders that do not exist, so the user's real data
// folders are not searched. The message lists all four places in search order.
TEST_F(program_test, missing_data_file_prints_where_it_was_looked_for_its_message_and_the_sign_off) {
  copy_in("zeltomod-fast.s3m", "zeltomod.s3m");
  std::vector<std::string> environment = dummy_drivers;
  environment.push_back("XDG_DATA_HOME=" + (folder / "home").string());
  environment.push_back("XDG_DATA_DIRS=" + (folder / "system").string());
  const program_result r = run(10, {}, environment);
  // The installation's share/zelto is beside the program's folder.
  const fs::path installed = fs::path(ZELTO_PROGRAM).parent_path().parent_path() / "share/zelto";
  EXPECT_EQ(r.err, "Looked for zelto.dat, a regular file or a link to one, in the current folder (" +
                       folder.string() + "), " + (folder / "home/zelto").string() + ", " +
                       (folder / "system/zelto").string() + " and " + installed.string() +
                       ": not there.\nCannot open demo datafile.\n");
  EXPECT_EQ(r.out, sign_off);
}

// An empty `module` means no file is written. The one-byte "\x01" is a marker for writing an empty
// file.
TEST_F(program_test, broken_module_is_a_kit_error_naming_the_file) {
  struct test_case {
    const char* name;
    std::string module;  // empty name: no module file at all
  };
  const test_case cases[] = {
      {"missing", ""},
      {"empty", "\x01"},
      {"not a module", std::string(4096, 'x')},
  };
  for (const test_case& c : cases) {
    // std::filesystem::remove does nothing when the file is absent, so this also works for the
    // first case.
    fs::remove(folder / "zeltomod.s3m");
    copy_in("zelto.dat", "zelto.dat");
    if (!c.module.empty()) write("zeltomod.s3m", c.module == "\x01" ? "" : c.module);
    const program_result r = run();
    EXPECT_EQ(r.status, 1) << c.name;
    // rfind with position 0 is 0 only when the text starts with the prefix.
    EXPECT_EQ(r.err.rfind("MIDAS Error: ", 0), 0u) << c.name << ": " << r.err;
    EXPECT_NE(r.err.find("zeltomod.s3m"), std::string::npos) << c.name << ": " << r.err;
    EXPECT_EQ(r.err.back(), '\n') << c.name;
    EXPECT_EQ(r.out, "") << c.name;
    fs::remove(folder / "zelto.dat");
  }
}

// A full run of the show, so it gets a longer timeout than the error cases.
TEST_F(program_test, plays_to_the_end_with_the_fast_module) {
  copy_in("zelto.dat", "zelto.dat");
  copy_in("zeltomod-fast.s3m", "zeltomod.s3m");
  const program_result r = run(90);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, sign_off);
  EXPECT_EQ(r.err, "");
}

// The command line is read before anything else: no display, no files, no sign-off needed.
TEST_F(program_test, command_line_answers_without_display_or_files) {
  struct test_case {
    std::vector<std::string> arguments;
    int status;
    std::string out_starts;
    std::string err;
  };
  const test_case cases[] = {
      {{"--help"}, 0, "Usage: zelto [OPTION]...\n", ""},
      {{"--version"}, 0, "zelto 1.", ""},
      {{"--bogus"}, 2, "", "zelto: unknown option --bogus\nTry 'zelto --help'.\n"},
      {{"--window", "0x0"},
       2,
       "",
       "zelto: --window wants a size such as 1280x960, at least 320x240, not \"0x0\"\nTry 'zelto --help'.\n"},
      {{"--rate", "1"},
       2,
       "",
       "zelto: --rate wants a whole number from 8000 to 49170, not \"1\"\nTry 'zelto --help'.\n"},
      {{"--data"}, 2, "", "zelto: --data needs a value\nTry 'zelto --help'.\n"},
  };
  for (const test_case& c : cases) {
    // DISPLAY and WAYLAND_DISPLAY are given without '=', so they are unset, and the SDL driver
    // entries are not passed. Any attempt to open a display would fail.
    const program_result r = run(10, c.arguments, {"DISPLAY", "WAYLAND_DISPLAY"});
    EXPECT_EQ(r.status, c.status) << c.arguments.front();
    EXPECT_EQ(r.out.rfind(c.out_starts, 0), 0u) << c.arguments.front() << ": " << r.out;
    EXPECT_EQ(r.err, c.err) << c.arguments.front();
  }
}

// The outputs of SDL's stand-in audio driver: its one device, besides the system's default.
TEST_F(program_test, sound_outputs_are_listed_and_an_unknown_one_refused) {
  // The list is the default entry, the dummy driver's one device, then the choice of no sound.
  const program_result listed = run(10, {"--list-sound"});
  EXPECT_EQ(listed.status, 0);
  EXPECT_EQ(listed.out, "Default audio output\nSystem audio output device\nNo Sound\n");
  EXPECT_EQ(listed.err, "");
  // --no-setup is also given, so the refusal comes from the option check, not from a setup screen.
  const program_result bogus = run(10, {"--sound", "bogus", "--no-setup"});
  EXPECT_EQ(bogus.status, 2);
  EXPECT_EQ(bogus.out, "");
  EXPECT_EQ(bogus.err,
            "zelto: --sound wants an output's name as --list-sound lists it, default or none, not \"bogus\"\n"
            "Try 'zelto --help'.\n");
}

TEST_F(program_test, reads_its_files_from_the_data_folder_given) {
  fs::create_directory(folder / "show");
  fs::copy_file(fs::path(ZELTO_DATA_DIR) / "zelto.dat", folder / "show/zelto.dat");
  // Inside the given folder, the files take their usual names.
  fs::copy_file(fs::path(ZELTO_DATA_DIR) / "zeltomod-fast.s3m", folder / "show/zeltomod.s3m");
  // Files in the current folder are not looked at once a folder is given.
  write("zeltomod.s3m", "not a module");
  const program_result r = run(90, {"--data", (folder / "show").string(), "--no-setup"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, sign_off);
  EXPECT_EQ(r.err, "");

  // A folder that does not exist is reported as the only place looked in, and the sign-off still
  // follows.
  const program_result missing = run(10, {"--data", (folder / "nowhere").string()});
  EXPECT_EQ(missing.err, "Looked for zelto.dat in " + (folder / "nowhere").string() +
                             " only: that folder does not exist.\nCannot open demo datafile.\n");
  EXPECT_EQ(missing.out, sign_off);
}

// The home data folder holds a good data file and module. The current folder's entries decide
// whether the home ones are reached.
TEST_F(program_test, looks_in_the_current_folder_then_the_users_data_folder) {
  fs::create_directories(folder / "home/zelto");
  fs::copy_file(fs::path(ZELTO_DATA_DIR) / "zelto.dat", folder / "home/zelto/zelto.dat");
  fs::copy_file(fs::path(ZELTO_DATA_DIR) / "zeltomod-fast.s3m", folder / "home/zelto/zeltomod.s3m");
  fs::create_directory(folder / "elsewhere");
  std::vector<std::string> environment = dummy_drivers;
  environment.push_back("XDG_DATA_HOME=" + (folder / "home").string());
  environment.push_back("XDG_DATA_DIRS=" + (folder / "elsewhere").string());

  // A module in the current folder comes first, and is named as before when it fails.
  write("zeltomod.s3m", "not a module");
  // The current folder's broken module is picked even though the home folder has a working one, so
  // the run fails with status 1.
  const program_result first = run(30, {}, environment);
  EXPECT_EQ(first.status, 1);
  EXPECT_EQ(first.err.rfind("MIDAS Error: Module \"zeltomod.s3m\"", 0), 0u) << first.err;

  // What is not a regular file, or a link to one, is passed over: a folder, a FIFO.
  fs::remove(folder / "zeltomod.s3m");
  // A folder named zelto.dat and a FIFO named zeltomod.s3m must both be skipped. Opening a FIFO
  // with no writer for reading would block, so the run finishing with status 0 shows that the home
  // folder's files were used.
  fs::create_directory(folder / "zelto.dat");
  ASSERT_EQ(mkfifo((folder / "zeltomod.s3m").c_str(), 0600), 0);
  const program_result r = run(90, {}, environment);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, sign_off);
  EXPECT_EQ(r.err, "");
}

}  // namespace
