// data_file_cases_tests.cpp: the data file missing, not a regular file (a FIFO too), unreadable,
// cut short anywhere or longer than the show's 345,216 bytes. Missing or unreadable: the show's one
// message and its sign-off, status 1, nothing else started. Cut short: it plays on to its sign-off,
// every missing byte read as 255, frame for frame the show of a file padded with 255; longer: the
// bytes past the end are never read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "tests/hardening/show_files.h"
#include "tests/hardening/show_process.h"
#include "tests/hardening/shutdown_order.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t data_size = 345216;

const std::vector<std::string> dummy_devices = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};

std::string generated_data() { return file_text(built("zelto.dat")); }

struct refused_file {
  const char* name;
  void (*make)(const fs::path& path);  // puts something unusable at the data file's path
  bool as_nobody;                      // file modes only count for a user other than root
  const char* says;                    // how the line before the message ends
};

const refused_file refused_files[] = {
    {"missing", [](const fs::path&) {}, false, ": not there."},
    {"a folder", [](const fs::path& path) { fs::create_directory(path); }, false,
     ": not there; skipped zelto.dat: a folder."},
    {"a link that leads nowhere", [](const fs::path& path) { fs::create_symlink("nowhere.dat", path); },
     false, ": not there; skipped zelto.dat: a broken link."},
    {"a link to itself", [](const fs::path& path) { fs::create_symlink(path.filename(), path); }, false,
     ": not there; skipped zelto.dat: a broken link."},
    {"a FIFO", [](const fs::path& path) { mkfifo(path.c_str(), 0600); }, false,
     ": not there; skipped zelto.dat: a FIFO."},
    {"unreadable",
     [](const fs::path& path) {
       fs::copy_file(built("zelto.dat"), path);
       fs::permissions(path, fs::perms::none);
     },
     true, "Found zelto.dat in the current folder, but cannot read it: Permission denied."},
};

TEST(data_file, that_cannot_be_read_gives_its_message_and_the_sign_off_and_starts_nothing) {
  for (const refused_file& c : refused_files) {
    SCOPED_TRACE(c.name);
    const fs::path folder = show_folder("no-data");
    fs::remove(folder / "zelto.dat");
    c.make(folder / "zelto.dat");
    show_process show({ZELTO_PROGRAM, {}, folder, dummy_devices, {}, c.as_nobody, true});
    const ending end = show.wait(20);
    // One line on where the file was looked for (or why the one found cannot be read), then the message.
    EXPECT_TRUE(end.err.ends_with(std::string(c.says) + "\nCannot open demo datafile.\n")) << end.err;
    EXPECT_EQ(std::count(end.err.begin(), end.err.end(), '\n'), 2) << end.err;
    EXPECT_EQ(end.out, sign_off);
    EXPECT_EQ(end.status, 1);
    EXPECT_FALSE(end.timed_out);
    EXPECT_EQ(end.terminal_after, end.terminal_before);
    EXPECT_FALSE(end.left_behind);
    // Nothing but the sign-off (and, for a folder, its opening and closing): no sound, no music, no
    // window, the keyboard untouched.
    ASSERT_FALSE(end.calls.empty());
    EXPECT_EQ(end.calls.back().event, "sign-off");
    for (size_t i = 0; i + 1 < end.calls.size(); ++i)
      EXPECT_EQ(end.calls[i].event.rfind("data file ", 0), 0u) << end.calls[i].event;
    fs::remove_all(folder);
  }
}

struct data_length {
  const char* name;
  size_t bytes;
};

const data_length short_and_long[] = {
    {"empty", 0},
    {"cut in the first palette", 100},
    {"cut in the first picture", 768 + 32000},
    {"cut in the first texture", 131072 + 30000},
    {"cut in the backdrop picture", 277248 + 1000},
    {"one byte short", data_size - 1},
    {"longer", data_size + 4096},
};

// The generated file cut to (or, past its end, lengthened with other bytes to) a length.
std::string data_of_length(size_t bytes) {
  std::string data = generated_data().substr(0, bytes);
  for (size_t i = data.size(); i < bytes; ++i) data += static_cast<char>(i * 7 % 251);
  return data;
}

TEST(data_file, of_any_length_plays_the_show_to_its_sign_off_reading_no_further_than_its_end) {
  struct run {
    data_length length;
    fs::path folder;
    std::unique_ptr<show_process> process;
  };
  std::vector<run> runs;
  for (const data_length& length : short_and_long) {
    run r{length, show_folder("data-length"), nullptr};
    write_file(r.folder / "zelto.dat", data_of_length(length.bytes));
    r.process =
        std::make_unique<show_process>(launch{ZELTO_PROGRAM, {}, r.folder, dummy_devices, {}, false, true});
    runs.push_back(std::move(r));
  }
  for (run& r : runs) {
    SCOPED_TRACE(r.length.name);
    const ending end = r.process->wait(show_length() + 30);
    EXPECT_EQ(end.status, 0) << end.err;
    EXPECT_EQ(end.out, sign_off);
    EXPECT_EQ(end.err, "");
    EXPECT_EQ(end.terminal_after, end.terminal_before);
    EXPECT_FALSE(end.left_behind);
    EXPECT_GT(end.seconds, show_length() - 0.5);
    EXPECT_EQ(shutdown_events(end.calls), normal_shutdown);
    // Where the stream stood when it was closed: the file's end, or the show's last byte.
    const size_t read_to = std::min(r.length.bytes, data_size);
    EXPECT_TRUE(has_event(end.calls, "data file read to " + std::to_string(read_to)));
    fs::remove_all(r.folder);
  }
}

// The frame log of a capture of the show with `data` as its data file.
std::string frame_log_with(const std::string& data) {
  const fs::path folder = show_folder("data-log");
  write_file(folder / "zelto.dat", data);
  show_process capture({ZELTO_CAPTURE, {"--no-video", "--log", "frames.log"}, folder, {}, {}, false, false});
  const ending end = capture.wait(60);
  EXPECT_EQ(end.status, 0) << end.err;
  EXPECT_FALSE(end.left_behind);
  const std::string log = file_text(folder / "frames.log");
  fs::remove_all(folder);
  return log;
}

TEST(data_file,
     cut_short_shows_every_frame_as_if_each_missing_byte_were_255_and_longer_as_if_it_ended_on_time) {
  const std::string whole = frame_log_with(generated_data());
  ASSERT_NE(whole, "");
  for (const data_length& length : short_and_long) {
    SCOPED_TRACE(length.name);
    const std::string as_read = data_of_length(length.bytes);
    std::string as_shown = as_read.substr(0, data_size);
    as_shown.resize(data_size, static_cast<char>(255));
    const std::string log = frame_log_with(as_read);
    EXPECT_EQ(log, frame_log_with(as_shown));
    // Any change of bytes the show reads changes frames; bytes past its end change nothing.
    if (length.bytes >= data_size)
      EXPECT_EQ(log, whole);
    else
      EXPECT_NE(log, whole);
  }
}

}  // namespace
