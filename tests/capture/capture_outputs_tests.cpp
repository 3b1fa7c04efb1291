// capture_outputs_tests.cpp: zelto-capture's outputs never destroy what is not theirs: devices,
// FIFOs and links written through, inputs and other outputs refused, leftovers of other runs left
// alone, bad names found before the show, standard streams and stop signals taken as they come.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "tests/capture/libxmp_reference.h"
#include "tests/capture/run_capture_program.h"

namespace {

namespace fs = std::filesystem;

// The sign-off text that the run writes before its own "zelto-capture: made" report; which stream
// it lands on depends on where the log goes.
const std::string sign_off = "Haldorn - Vimmelkoor...";
const std::string log_header = "# frame time_s position row scene copies screen_crc32 palette_crc32\n";

// Reads the whole file as bytes. On a FIFO this blocks until the writer closes it, which is why
// the FIFO test calls it on a thread of its own.
std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Creates or truncates the file, then writes the text as bytes.
void write_text(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Runs a shell command; its exit status.
int shell(const std::string& command) {
  // std::system returns a wait status rather than an exit code. It is decoded here, and -1 stands
  // for a shell that did not exit normally or could not be run.
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class capture_outputs : public ::testing::Test {
 protected:
  // Removes every folder the test made, including each one made inside a loop over cases.
  void TearDown() override {
    for (const fs::path& folder : folders) fs::remove_all(folder);
  }

  // A folder with a tiny data file (every missing byte reads as 255) and the fast song.
  fs::path show() {
    // The data is written after show_folder, so the folder ends up holding exactly zelto.dat and
    // zeltomod.s3m.
    folders.push_back(show_folder("outputs", "", fast_module()));
    write_text(folders.back() / "zelto.dat", "tiny");
    return folders.back();
  }

  // The frame log of a short capture made in `folder` the usual way, to compare with.
  std::string usual_log(const fs::path& folder) {
    // The reference log is removed again, so that later files_in checks see only the folder's
    // inputs. Frames 0 to 20 keep the run short.
    const capture_result r =
        run_capture_program(folder, {"--no-video", "--frames", "0-20", "--log", "usual.log"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string log = read_text(folder / "usual.log");
    fs::remove(folder / "usual.log");
    return log;
  }

  std::vector<fs::path> folders;
};

// Each case gets a fresh folder holding a link to the data file and a "sub" folder. A link
// (data.link), a "./" prefix and a "sub/../" detour must all still be recognised as the same file,
// and a log inside the PNG folder must be caught too.
TEST_F(capture_outputs,
       an_output_that_is_an_input_or_another_output_or_empty_is_refused_before_anything_is_written) {
  struct test_case {
    std::vector<std::string> arguments;
    std::string says;
  };
  const test_case cases[] = {
      {{"--no-video", "--log", "zelto.dat"}, "--log zelto.dat is the data file"},
      {{"--no-video", "--log", "./zeltomod.s3m"}, "--log ./zeltomod.s3m is the module"},
      {{"--no-video", "--log", "data.link"}, "--log data.link is the data file"},
      {{"-o", "zelto.dat"}, "-o zelto.dat is the data file"},
      {{"--png", "frames", "--data", "frames"}, "--png frames is the data file"},
      {{"-o", "x.mp4", "--log", "x.mp4"}, "--log x.mp4 is the file -o writes"},
      {{"-o", "x.mp4", "--log", "sub/../x.mp4"}, "--log sub/../x.mp4 is the file -o writes"},
      {{"--png", "frames", "--log", "frames/frames.log"},
       "--log frames/frames.log is in the folder --png fills"},
      {{"-o", ""}, "--output wants a file"},
      {{"--png", ""}, "--png wants a folder"},
      {{"--no-video", "--log", ""}, "--log wants a file, or - for standard output"},
  };
  for (const test_case& c : cases) {
    const fs::path folder = show();
    fs::create_symlink("zelto.dat", folder / "data.link");
    fs::create_directory(folder / "sub");
    const std::string data = read_text(folder / "zelto.dat");
    const capture_result r = run_capture_program(folder, c.arguments);
    EXPECT_EQ(r.status, 2) << c.says;
    // Messages of the "wants" kind quote the empty value given, so ', not ""' is added to them
    // before the help hint.
    EXPECT_EQ(r.err, "zelto-capture: " + c.says +
                         (c.says.find(" wants ") != std::string::npos ? ", not \"\"" : "") +
                         "\nTry 'zelto-capture --help'.\n");
    // Nothing at all on standard output, not even the sign-off, shows the refusal came before the
    // show started.
    EXPECT_EQ(r.out, "") << c.says;
    EXPECT_EQ(files_in(folder), (std::vector<std::string>{"data.link", "sub", "zelto.dat", "zeltomod.s3m"}))
        << c.says;
    // Comparing the data file's bytes before and after shows the refused run did not write to it,
    // not even briefly.
    EXPECT_EQ(read_text(folder / "zelto.dat"), data) << c.says;
  }
}

TEST_F(capture_outputs, a_fifo_is_written_in_place_and_a_link_is_followed) {
  const fs::path folder = show();
  const std::string usual = usual_log(folder);
  ASSERT_EQ(mkfifo((folder / "log.fifo").c_str(), 0600), 0);
  // The reader is started first: opening a FIFO for writing blocks until a reader has it open, so
  // without it the capture would wait for ever.
  std::future<std::string> read =
      std::async(std::launch::async, [&] { return read_text(folder / "log.fifo"); });
  const capture_result to_fifo =
      run_capture_program(folder, {"--no-video", "--frames", "0-20", "--log", "log.fifo"});
  EXPECT_EQ(to_fifo.status, 0) << to_fifo.err;
  EXPECT_EQ(read.get(), usual);
  struct stat info {};
  // lstat, not stat, so it is the name itself that must still be a FIFO, not something that was
  // renamed over it.
  ASSERT_EQ(lstat((folder / "log.fifo").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));

  fs::create_directory(folder / "logs");
  write_text(folder / "logs" / "old.log", "old");
  fs::create_symlink("logs/old.log", folder / "log.link");
  // This link points at a file that does not exist yet, so the capture must create logs/new.log
  // through the link rather than replace the link.
  fs::create_symlink("logs/new.log", folder / "dangling.link");
  for (const char* link : {"log.link", "dangling.link"}) {
    const capture_result r = run_capture_program(folder, {"--no-video", "--frames", "0-20", "--log", link});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(folder / link)) << link;
    // Reading through the link reaches its target, so this checks that the target got the log
    // while the name stayed a link.
    EXPECT_EQ(read_text(folder / link), usual) << link;
  }
  // old.log was overwritten in place through log.link, and new.log was made through dangling.link.
  EXPECT_EQ(files_in(folder / "logs"), (std::vector<std::string>{"new.log", "old.log"}));
}

TEST_F(capture_outputs, the_log_goes_to_standard_output_as_dash_with_the_sign_off_beside_the_capture_words) {
  const fs::path folder = show();
  const std::string usual = usual_log(folder);
  // With "-" the log itself takes standard output, so it must match the file log byte for byte,
  // and the sign-off must move to standard error.
  const capture_result r = run_capture_program(folder, {"--no-video", "--frames", "0-20", "--log", "-"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, usual);
  // An rfind at position 0 tests a prefix: standard error must begin with the sign-off, then the
  // report. Frames 0 to 20 make 21 frames.
  EXPECT_EQ(r.err.rfind(sign_off + "\nzelto-capture: made 21 frames", 0), 0u) << r.err;
  // No file named "-" may be left behind.
  EXPECT_EQ(files_in(folder), (std::vector<std::string>{"zelto.dat", "zeltomod.s3m"}));
}

// In a mount namespace of its own, a device is bound over a file of the test's, and the capture
// writes to that name: the device must stay where it is, not be renamed over.
TEST_F(capture_outputs, a_device_is_written_in_place_never_replaced) {
  // Making a mount namespace can need rights the test runner lacks, so the test is skipped when
  // even a trivial one fails.
  if (shell("unshare -m true 2>/dev/null") != 0) GTEST_SKIP() << "no mount namespace may be made here";
  const fs::path folder = show();
  // Plain empty files, which the bind mounts cover only inside the namespace; outside it they stay
  // ordinary files.
  for (const char* name : {"null", "full"}) write_text(folder / name, "");
  struct test_case {
    std::string arguments;
    int status;
  };
  // /dev/null takes every write, so the run succeeds; /dev/full refuses writes, so the run must
  // fail with status 1, for the frame log and the video alike.
  const test_case cases[] = {
      {"--no-video --frames 0-20 --log null", 0},
      {"-o null --size 320x240 --frames 0-20", 0},
      {"--no-video --frames 0-20 --log full", 1},
      {"-o full --size 320x240 --frames 0-20", 1},
  };
  for (const test_case& c : cases) {
    // The capture's status, then 0 when both names are still devices after it.
    const std::string command =
        "cd " + folder.string() +
        " && unshare -m sh -c 'mount --bind /dev/null null && mount --bind /dev/full full && " +
        ZELTO_CAPTURE + " " + c.arguments +
        " >/dev/null 2>&1; s=$?; test -c null && test -c full || exit 99; exit $s'";
    // The shell returns the capture's own status, or 99 when either name stopped being a character
    // device inside the namespace.
    EXPECT_EQ(shell(command), c.status) << c.arguments;
    EXPECT_EQ(files_in(folder), (std::vector<std::string>{"full", "null", "zelto.dat", "zeltomod.s3m"}))
        << c.arguments;
    // Outside the namespace, sizes of zero show that nothing reached the plain files beneath the
    // mounts.
    EXPECT_EQ(fs::file_size(folder / "null") + fs::file_size(folder / "full"), 0u) << c.arguments;
  }
}

// Files of other runs carry .partial names here, and the run must use names of its own beside them
// without touching theirs.
TEST_F(capture_outputs, leftovers_of_other_runs_under_partial_names_are_never_touched) {
  const fs::path folder = show();
  fs::create_directories(folder / "photos.partial" / "holiday");
  write_text(folder / "photos.partial" / "holiday" / "beach.jpg", "beach");
  write_text(folder / "notes.txt.partial", "notes");
  const capture_result png =
      run_capture_program(folder, {"--png", "photos", "--size", "320x240", "--frames", "0-1"});
  EXPECT_EQ(png.status, 0) << png.err;
  // A failed log: the file grows past its limit.
  const capture_result log =
      run_capture_program(folder, {"--no-video", "--log", "notes.txt"}, limited_to(1'000));
  EXPECT_EQ(log.status, 1) << log.err;
  EXPECT_EQ(read_text(folder / "photos.partial" / "holiday" / "beach.jpg"), "beach");
  EXPECT_EQ(read_text(folder / "notes.txt.partial"), "notes");
  EXPECT_EQ(files_in(folder), (std::vector<std::string>{"notes.txt.partial", "photos", "photos.partial",
                                                        "zelto.dat", "zeltomod.s3m"}));
  EXPECT_EQ(files_in(folder / "photos"),
            (std::vector<std::string>{"frame-000000.png", "frame-000001.png", "sound.wav"}));
  // The finished folder has a new folder's permissions, not a temporary one's.
  EXPECT_NE(fs::status(folder / "photos").permissions() & fs::perms::others_read, fs::perms::none);
}

// Each case sets up an existing folder with a file in it, then names an output that cannot be
// written. The run must stop with status 1 before playing, so standard output, where the sign-off
// would go, stays empty.
TEST_F(capture_outputs, an_output_that_cannot_be_written_is_found_before_the_show_plays) {
  struct test_case {
    std::vector<std::string> arguments;
    std::string says;
  };
  const test_case cases[] = {
      {{"-o", "outdir"}, "zelto-capture: Cannot write the video file outdir: Is a directory\n"},
      {{"-o", "."}, "zelto-capture: Cannot write the video file .: Is a directory\n"},
      {{"--no-video", "--log", "outdir"},
       "zelto-capture: Cannot write the frame log outdir: Is a directory\n"},
      {{"-o", "missing/show.mp4"},
       "zelto-capture: Cannot write the video file missing/show.mp4: No such file or directory\n"},
      {{"--png", "outdir/notes"},
       "zelto-capture: The output folder outdir/notes exists and is not a folder: name a new folder\n"},
  };
  for (const test_case& c : cases) {
    const fs::path folder = show();
    fs::create_directory(folder / "outdir");
    write_text(folder / "outdir" / "notes", "notes");
    const capture_result r = run_capture_program(folder, c.arguments);
    EXPECT_EQ(r.status, 1) << c.says;
    EXPECT_EQ(r.err, c.says);
    EXPECT_EQ(r.out, "") << "the show played first: " << c.says;
    EXPECT_EQ(files_in(folder), (std::vector<std::string>{"outdir", "zelto.dat", "zeltomod.s3m"})) << c.says;
    // The file inside outdir is checked as well, so a failed --png or -o aimed at it must leave it
    // alone.
    EXPECT_EQ(files_in(folder / "outdir"), std::vector<std::string>{"notes"}) << c.says;
  }
}

// With file descriptor 1 closed, the next file the program opens may be given descriptor 1. The
// sign-off would then be written into that output.
TEST_F(capture_outputs, a_closed_standard_output_never_lands_in_an_output) {
  const fs::path folder = show();
  capture_run_options closed;
  closed.output_closed = true;
  const capture_result r =
      run_capture_program(folder, {"--png", "pp", "--size", "320x240", "--frames", "0-1"}, closed);
  EXPECT_EQ(r.status, 0) << r.err;
  // A WAV file of two frames' sound, 1260 stereo samples each, and not a byte more.
  EXPECT_EQ(fs::file_size(folder / "pp" / "sound.wav"), 44u + 2 * 1260 * 4);
  SF_INFO info{};
  SNDFILE* sound = sf_open((folder / "pp" / "sound.wav").c_str(), SFM_READ, &info);
  ASSERT_NE(sound, nullptr);
  // libsndfile's frame count must agree with the header and show two frames' samples, so the
  // header stays consistent with the data.
  EXPECT_EQ(info.frames, 2 * 1260);
  sf_close(sound);
}

TEST_F(capture_outputs, the_result_line_starts_a_line_of_its_own_when_both_streams_are_one_file) {
  const fs::path folder = show();
  capture_run_options one;
  one.one_output = true;
  // With standard output and standard error sharing one file, the sign-off is followed by a
  // newline, so the report starts a line of its own.
  const capture_result r = run_capture_program(folder, {"--no-video", "--frames", "0-20"}, one);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.rfind(sign_off + "\nzelto-capture: made 21 frames, ", 0), 0u) << r.out;
}

// An ffmpeg that takes both streams and writes its output, then is slow to end, or never ends.
TEST_F(capture_outputs, a_stop_signal_while_ffmpeg_finishes_stops_it_and_removes_the_output) {
  struct test_case {
    const char* ending;  // what the stand-in does once its streams are read
    int signal;
  };
  const test_case cases[] = {{"exec sleep 60", SIGINT},
                             {"trap '' TERM INT HUP; while :; do sleep 1; done", SIGTERM}};
  for (const test_case& c : cases) {
    const fs::path folder = show();
    const fs::path tools = show_folder("ffmpeg", "", "");
    folders.push_back(tools);
    const fs::path finishing = tools / "finishing";
    write_text(tools / "ffmpeg",
               "#!/bin/sh\nPATH=/usr/bin:/bin\nfor output; do :; done\necho video > \"$output\"\n"
               "cat <&3 >/dev/null & cat <&4 >/dev/null; wait\n: > " +
                   finishing.string() + "\n" + c.ending + "\n");
    fs::permissions(tools / "ffmpeg", fs::perms::owner_all);
    capture_run_options run;
    run.environment = {"PATH=" + tools.string()};
    run.interrupt_when_made = finishing.string();
    run.interrupt_signal = c.signal;
    const capture_result r = run_capture_program(folder, {"-o", "show.mp4", "--frames", "0-5"}, run);
    // 128 plus the signal number is the shell's usual status for a process ended by that signal.
    EXPECT_EQ(r.status, 128 + c.signal) << c.ending << ": " << r.err;
    EXPECT_NE(r.err.find("zelto-capture: interrupted (signal " + std::to_string(c.signal) +
                         "); the partial output was removed"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(files_in(folder), (std::vector<std::string>{"zelto.dat", "zeltomod.s3m"})) << c.ending;
  }
}

}  // namespace
