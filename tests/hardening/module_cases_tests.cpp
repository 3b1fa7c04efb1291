// module_cases_tests.cpp: the module missing, unreadable, empty, cut short, of another format, random
// bytes, or a song with nothing to play: the kit's "MIDAS Error: " naming the file and the cause,
// status 1, from the program and the capture tool alike, with the terminal as it was, no window,
// no music and nothing left running. A song that never reaches position 20: the program waits for
// ever, until the close button or SIGTERM ends it as usual; the capture tool stops with an error.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <thread>

#include "tests/hardening/show_files.h"
#include "tests/hardening/show_process.h"
#include "tests/hardening/shutdown_order.h"
#include "tests/hardening/x_display.h"
#include "tests/platform/s3m_writer.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> dummy_devices = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};

std::string fast_module() { return file_text(built("zeltomod-fast.s3m")); }

std::string bytes_of(const s3m_song& song) {
  const std::vector<uint8_t> bytes = s3m_bytes(song);
  return std::string(bytes.begin(), bytes.end());
}

// A module of the other common tracker format: 31 empty samples, one pattern.
std::string other_format_module() {
  std::string bytes(1084 + 1024, '\0');
  bytes[950] = 1;  // song length
  bytes[951] = 127;
  bytes.replace(1080, 4, "M.K.");
  return bytes;
}

std::string random_bytes(size_t count) {
  std::mt19937 generator(20);
  std::string bytes;
  for (size_t i = 0; i < count; ++i) bytes += static_cast<char>(generator() & 0xFF);
  return bytes;
}

std::string cut_module(size_t bytes) { return fast_module().substr(0, bytes); }

std::string cut_short(size_t bytes) {
  return "Module \"zeltomod.s3m\" is damaged or cut short: it holds " + std::to_string(bytes) +
         " bytes of the " + std::to_string(fast_module().size()) + " its patterns and samples take";
}

struct refused_module {
  std::string name;
  std::function<void(const fs::path&)> make;  // puts it at the module's path
  bool as_nobody;                             // file modes only count for a user other than root
  std::string message;                        // after "MIDAS Error: "
};

std::function<void(const fs::path&)> with(const std::string& bytes) {
  return [bytes](const fs::path& path) { write_file(path, bytes); };
}

std::vector<refused_module> refused_modules() {
  const std::string not_known = "Module \"zeltomod.s3m\" is not in a format the player knows";
  const std::string damaged = "Module \"zeltomod.s3m\" is damaged or cut short";
  s3m_song no_pattern = plain_song(2);
  no_pattern.orders = {7};
  return {
      {"missing", [](const fs::path&) {}, false,
       "Cannot read module \"zeltomod.s3m\": No such file or directory"},
      {"a folder", [](const fs::path& path) { fs::create_directory(path); }, false,
       "Cannot read module \"zeltomod.s3m\": Is a directory"},
      {"unreadable",
       [](const fs::path& path) {
         write_file(path, fast_module());
         fs::permissions(path, fs::perms::none);
       },
       true, "Cannot read module \"zeltomod.s3m\": Permission denied"},
      {"empty", with(""), false, not_known},
      {"text", with("This is not music.\n"), false, not_known},
      {"random bytes", with(random_bytes(65536)), false, not_known},
      {"cut before its magic", with(cut_module(47)), false, not_known},
      {"cut in its header after its magic", with(cut_module(48)), false, damaged},
      {"cut at its header's last byte", with(cut_module(95)), false, damaged},
      {"cut in its patterns", with(cut_module(3000)), false, cut_short(3000)},
      {"a FIFO", [](const fs::path& path) { mkfifo(path.c_str(), 0600); }, false,
       "Cannot read module \"zeltomod.s3m\": Not a regular file"},
      {"another tracker's format", with(other_format_module()), false,
       "Module \"zeltomod.s3m\" is not an S3M module (it is Amiga Protracker/Compatible)"},
      {"no pattern to play", with(bytes_of(no_pattern)), false,
       "Module \"zeltomod.s3m\" has no pattern in its order list"},
  };
}

TEST(module, that_cannot_be_played_is_a_kit_error_naming_file_and_cause_and_leaves_nothing_running) {
  for (const refused_module& c : refused_modules()) {
    SCOPED_TRACE(c.name);
    const fs::path folder = show_folder("module");
    fs::remove(folder / "zeltomod.s3m");
    c.make(folder / "zeltomod.s3m");
    const std::string expected = "MIDAS Error: " + c.message + "\n";

    show_process show({ZELTO_PROGRAM, {}, folder, dummy_devices, {}, c.as_nobody, true});
    const ending end = show.wait(20);
    EXPECT_EQ(end.status, 1);
    EXPECT_EQ(end.err, expected);
    EXPECT_EQ(end.out, "");
    EXPECT_EQ(end.terminal_after, end.terminal_before);
    EXPECT_FALSE(end.left_behind);
    EXPECT_FALSE(has_event(end.calls, "window opened"));
    EXPECT_FALSE(has_event(end.calls, "music started"));
    // The sound device the kit opened at its start is closed again.
    EXPECT_EQ(first_of(end.calls, {"sound device opened", "sound device closed"}),
              (std::vector<std::string>{"sound device opened", "sound device closed"}));

    // The capture tool says the same, and leaves neither a video nor an encoder behind.
    const std::vector<std::string> files = {"zelto.dat", "zeltomod.s3m"};
    show_process capture({ZELTO_CAPTURE, {"-o", "show.mp4"}, folder, {}, {}, c.as_nobody, false});
    const ending captured = capture.wait(20);
    EXPECT_EQ(captured.status, 1);
    EXPECT_EQ(captured.err, expected);
    EXPECT_EQ(captured.out, "");
    EXPECT_EQ(captured.terminal_after, captured.terminal_before);
    EXPECT_FALSE(captured.left_behind);
    EXPECT_FALSE(fs::exists(folder / "show.mp4"));
    EXPECT_FALSE(fs::exists(folder / "show.mp4.partial"));
    fs::remove_all(folder);
  }
}

// The fast module as it could come from an old tracker: its last sample's data cut short, or every
// pattern's length field saying 65535.
std::string with_last_sample_short(size_t missing) { return cut_module(fast_module().size() - missing); }

// The same with the missing data given as silence (its samples are 16-bit unsigned: 0x8000).
std::string padded_with_silence(size_t missing) {
  std::string bytes = with_last_sample_short(missing);
  for (size_t i = 0; i < missing / 2; ++i) bytes += std::string("\x00\x80", 2);
  return bytes;
}

std::string with_bogus_pattern_lengths() {
  std::string bytes = fast_module();
  const auto read16 = [&](size_t at) {
    return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8;
  };
  const size_t orders = read16(0x20), instruments = read16(0x22), patterns = read16(0x24);
  for (size_t p = 0; p < patterns; ++p) {
    const size_t at = static_cast<size_t>(read16(0x60 + orders + 2 * (instruments + p))) * 16;
    bytes[at] = bytes[at + 1] = '\xFF';
  }
  return bytes;
}

// The frame log of the capture tool's run of the show with this module.
std::string frame_log(const std::string& module, ending& end) {
  const fs::path folder = show_folder("other-players");
  write_file(folder / "zeltomod.s3m", module);
  show_process capture({ZELTO_CAPTURE, {"--no-video", "--log", "frames.log"}, folder, {}, {}, false, false});
  end = capture.wait(60);
  const std::string log = file_text(folder / "frames.log");
  fs::remove_all(folder);
  return log;
}

TEST(module, that_other_players_play_plays_to_the_shows_end) {
  // The last sample 14,356 bytes short plays as the module padded with silence; so does one byte.
  struct variant {
    const char* name;
    std::string module;
    std::string same_as;
  };
  const variant variants[] = {
      {"last sample 14356 bytes short", with_last_sample_short(14356), padded_with_silence(14356)},
      {"one byte short", with_last_sample_short(1), with_last_sample_short(1) + std::string(1, '\x80')},
      {"pattern lengths 65535", with_bogus_pattern_lengths(), fast_module()},
  };
  for (const variant& v : variants) {
    SCOPED_TRACE(v.name);
    ending end, reference;
    const std::string log = frame_log(v.module, end);
    EXPECT_EQ(end.status, 0) << end.err;
    EXPECT_EQ(end.out, sign_off + "\n");  // the capture's result line follows
    EXPECT_GT(log.size(), 1000u);
    EXPECT_EQ(log, frame_log(v.same_as, reference));
    EXPECT_EQ(reference.status, 0) << reference.err;
  }
}

// Songs that never reach position 20, at a row every 10 ms: one that plays three patterns and starts
// over, one that jumps from the end of its fifth pattern back to the start of it.
struct endless_song {
  const char* name;
  s3m_song song;
  double seconds;              // how long it plays before it starts over or repeats itself
  const char* wait_never_met;  // the show's wait at that moment; null in a scene's frames
};

std::vector<endless_song> endless_songs() {
  s3m_song starts_over = plain_song(3);
  s3m_song jumps_back = plain_song(5);
  jumps_back.patterns[4].push_back({63, 1, 255, 2, 4});
  for (s3m_song* song : {&starts_over, &jumps_back}) {
    song->speed = 1;
    song->tempo = 255;
  }
  const double pattern_seconds = 64 * 2.5 / 255;
  return {{"starts over", starts_over, 3 * pattern_seconds, "position 4, row 0"},
          {"jumps back", jumps_back, 5 * pattern_seconds, nullptr}};
}

TEST(module, whose_song_never_reaches_the_end_keeps_the_show_waiting_until_closed_or_terminated) {
  const x_display display;
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
  struct run {
    std::string name;
    bool close_button;
    double stop_at;
    fs::path folder;
    std::unique_ptr<show_process> process;
    bool stopped = false;
    bool still_running = false;
  };
  std::vector<run> runs;
  for (const endless_song& song : endless_songs()) {
    for (const bool close_button : {true, false}) {
      run r{std::string(song.name) + (close_button ? ", close button" : ", SIGTERM"), close_button,
            2 * song.seconds + 0.5, show_folder("endless"), nullptr};
      write_file(r.folder / "zeltomod.s3m", bytes_of(song.song));
      r.process = std::make_unique<show_process>(
          launch{ZELTO_PROGRAM,
                 {},
                 r.folder,
                 {"DISPLAY=" + display.name(), without_leak_scan(), "SDL_AUDIODRIVER=disk",
                  "SDL_DISKAUDIOFILE=" + (r.folder / "sound.raw").string()},
                 {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"},
                 false,
                 true});
      runs.push_back(std::move(r));
    }
  }
  // Once each song has played through twice, its show is still waiting: then it is stopped.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (size_t waiting = runs.size(); waiting > 0 && std::chrono::steady_clock::now() < deadline;) {
    for (run& r : runs) {
      if (r.stopped || seconds_written(r.folder / "sound.raw") < r.stop_at) continue;
      r.still_running = r.process->running();
      if (r.close_button) {
        r.process->note_stop();
        display.close_window_of(r.process->pid());
      } else {
        r.process->stop(SIGTERM);
      }
      r.stopped = true;
      --waiting;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (run& r : runs) {
    SCOPED_TRACE(r.name);
    EXPECT_TRUE(r.still_running);
    const ending end = r.process->wait(40);
    EXPECT_FALSE(end.timed_out);
    EXPECT_EQ(end.status, r.close_button ? 0 : 128 + SIGTERM);
    EXPECT_EQ(end.out, sign_off);
    EXPECT_EQ(end.err, "");
    EXPECT_EQ(end.terminal_after, end.terminal_before);
    EXPECT_FALSE(end.left_behind);
    EXPECT_LE(end.ms_after_stop, 200.0);
    EXPECT_EQ(shutdown_events(end.calls), normal_shutdown);
    fs::remove_all(r.folder);
  }
}

TEST(module, whose_song_never_reaches_the_end_stops_the_capture_with_a_clear_error) {
  const std::string says = "zelto-capture: the song in zeltomod.s3m ended and started over at ";
  for (const endless_song& song : endless_songs()) {
    SCOPED_TRACE(song.name);
    // The wait the show was in when the song started over is named; in a scene, the show's end.
    const std::string ends =
        (song.wait_never_met != nullptr
             ? std::string(", before the show's wait for ") + song.wait_never_met + " was met"
             : std::string(", without reaching position 20, where the show ends")) +
        ": the show would wait for ever; the partial output was removed\n";
    const fs::path folder = show_folder("endless-capture");
    write_file(folder / "zeltomod.s3m", bytes_of(song.song));
    show_process capture(
        {ZELTO_CAPTURE, {"-o", "show.mp4", "--size", "320x240"}, folder, {}, {}, false, false});
    const ending end = capture.wait(30);
    EXPECT_FALSE(end.timed_out);
    EXPECT_EQ(end.status, 1);
    EXPECT_EQ(end.out, sign_off + "\n");
    EXPECT_EQ(end.err.rfind(says, 0), 0u) << end.err;
    EXPECT_TRUE(end.err.size() > ends.size() && end.err.ends_with(ends)) << end.err;
    EXPECT_EQ(end.terminal_after, end.terminal_before);
    EXPECT_FALSE(end.left_behind);
    EXPECT_FALSE(fs::exists(folder / "show.mp4"));
    EXPECT_FALSE(fs::exists(folder / "show.mp4.partial"));
    fs::remove_all(folder);
  }
}

}  // namespace
