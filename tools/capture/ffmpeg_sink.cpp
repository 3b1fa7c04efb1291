// ffmpeg_sink.cpp: the ffmpeg child process and the two pipes that feed it. Both pipes are fed
// from one thread without blocking on either, so that ffmpeg may read them in any order.
#include "tools/capture/ffmpeg_sink.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "tools/capture/stop_request.h"

extern char** environ;

namespace {

// The descriptors on which ffmpeg finds the picture and the sound pipes.
constexpr int video_input_fd = 3;
constexpr int sound_input_fd = 4;
// How long ffmpeg may take to end after SIGTERM before it is killed.
constexpr auto termination_grace = std::chrono::seconds(2);
// How often a wait for ffmpeg looks for a stop signal.
constexpr int stop_check_ms = 20;

// A pipe whose descriptors lie above those the child is given, closed in the child on exec.
struct pipe_ends {
  int read = -1;
  int write = -1;
};

pipe_ends make_pipe() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0)
    throw std::runtime_error(std::string("Cannot make a pipe: ") + std::strerror(errno));
  pipe_ends ends{fcntl(fds[0], F_DUPFD_CLOEXEC, 10), fds[1]};
  close(fds[0]);
  fcntl(ends.write, F_SETFL, O_NONBLOCK);
  // A frame at a time: a larger pipe lets ffmpeg read while the next frame is made.
  fcntl(ends.write, F_SETPIPE_SZ, 1 << 20);
  return ends;
}

[[noreturn]] void fail_interrupted() { throw std::runtime_error("interrupted"); }

// The arguments (after the program name) that make ffmpeg encode the two pipes into an MP4 file;
// one that cannot be gone back over (a device, a FIFO) in fragments, its index first.
std::vector<std::string> ffmpeg_arguments(const std::string& output, bool streamed, int width, int height,
                                          int fps, int rate) {
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  // Raw inputs need no probing: ffmpeg must not wait for seconds of one pipe before it reads the other.
  // clang-format off
  return {"-hide_banner", "-loglevel", "error", "-nostdin", "-y",
          "-probesize", "32", "-analyzeduration", "0",
          "-f", "rawvideo", "-pixel_format", "rgb24", "-video_size", size, "-framerate", std::to_string(fps),
          "-i", "pipe:" + std::to_string(video_input_fd),
          "-probesize", "32", "-analyzeduration", "0",
          "-f", "s16le", "-sample_rate", std::to_string(rate), "-ac", "2",
          "-i", "pipe:" + std::to_string(sound_input_fd),
          "-map", "0:v", "-map", "1:a",
          "-c:v", "libx264", "-preset", "veryfast", "-crf", "16", "-pix_fmt", "yuv420p",
          "-c:a", "aac", "-b:a", "192k",
          "-movflags", streamed ? "+frag_keyframe+empty_moov" : "+faststart", "-f", "mp4", output};
  // clang-format on
}

}  // namespace

ffmpeg_sink::ffmpeg_sink(const std::string& path, int width, int height, int fps, int rate)
    : frame_sink(width, height),
      output_(path, "Cannot write the video file"),  // found out now, not after the whole show
      frame_bytes_(static_cast<size_t>(width) * height * 3) {
  const pipe_ends video = make_pipe();
  const pipe_ends sound = make_pipe();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // Written in place, the output is ffmpeg's standard output: it never opens it by name. Placed
  // first, as its descriptor may be one the pipes are about to take.
  if (output_.in_place()) posix_spawn_file_actions_adddup2(&actions, output_.fd(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, video.read, video_input_fd);
  posix_spawn_file_actions_adddup2(&actions, sound.read, sound_input_fd);

  std::vector<std::string> arguments = ffmpeg_arguments(
      output_.in_place() ? "pipe:1" : output_.writing_path(), output_.in_place(), width, height, fps, rate);
  arguments.insert(arguments.begin(), "ffmpeg");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // A group of its own: Ctrl+C reaches the capture, which then ends ffmpeg itself.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  const int spawned = posix_spawnp(&child_, "ffmpeg", &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(video.read);
  close(sound.read);
  video_fd_ = video.write;
  sound_fd_ = sound.write;
  if (spawned == 0) return;

  child_ = -1;
  abandon();
  if (spawned == ENOENT)
    throw std::runtime_error(
        "Cannot find the ffmpeg program, which encodes the MP4 file: install it (Debian package ffmpeg),"
        " or write PNG frames and a WAV file with --png FOLDER");
  throw std::runtime_error(std::string("Cannot start ffmpeg: ") + std::strerror(spawned));
}

ffmpeg_sink::~ffmpeg_sink() { abandon(); }

void ffmpeg_sink::write(const video_frame& frame) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(frame.sound.data());
  sound_pending_.insert(sound_pending_.end(), bytes, bytes + frame.sound.size_bytes());
  feed(rgb_picture(frame), frame_bytes_, false);
  took(frame);
}

void ffmpeg_sink::feed(const uint8_t* picture, size_t size, bool drain_sound) {
  while (size > 0 || (drain_sound && !sound_pending_.empty())) {
    pollfd fds[2] = {{video_fd_, static_cast<short>(size > 0 ? POLLOUT : 0), 0},
                     {sound_fd_, static_cast<short>(sound_pending_.empty() ? 0 : POLLOUT), 0}};
    // A stuck ffmpeg must not hold a capture asked to stop (Ctrl+C).
    const int ready = poll(fds, 2, stop_check_ms);
    if (capture_stop_signal() != 0) fail_interrupted();
    if (ready < 0 && errno != EINTR)
      throw std::runtime_error(std::string("Cannot feed ffmpeg: ") + std::strerror(errno));
    if (ready <= 0) continue;
    if ((fds[0].revents | fds[1].revents) & (POLLERR | POLLHUP)) fail_stopped();
    if (fds[0].revents & POLLOUT) {
      const ssize_t written = ::write(video_fd_, picture, size);
      if (written < 0 && errno != EAGAIN) fail_stopped();
      if (written > 0) {
        picture += written;
        size -= static_cast<size_t>(written);
      }
    }
    if (fds[1].revents & POLLOUT) {
      const ssize_t written = ::write(sound_fd_, sound_pending_.data(), sound_pending_.size());
      if (written < 0 && errno != EAGAIN) fail_stopped();
      if (written > 0) sound_pending_.erase(sound_pending_.begin(), sound_pending_.begin() + written);
    }
  }
}

void ffmpeg_sink::finish() {
  feed(nullptr, 0, true);
  close_pipes();
  const int status = wait_for_exit();
  if (capture_stop_signal() != 0 || status != 0) abandon();
  if (capture_stop_signal() != 0) fail_interrupted();
  if (status != 0)
    throw std::runtime_error("ffmpeg failed with status " + std::to_string(status) +
                             " (its own message, if any, is above)");
  output_.commit();
}

void ffmpeg_sink::abandon() noexcept {
  close_pipes();
  // Its whole group: whatever ffmpeg started ends with it.
  if (child_ > 0) kill(-child_, SIGKILL);
  wait_for_exit();
  output_.abandon();
}

void ffmpeg_sink::close_pipes() noexcept {
  if (video_fd_ >= 0) close(video_fd_);
  if (sound_fd_ >= 0) close(sound_fd_);
  video_fd_ = sound_fd_ = -1;
}

int ffmpeg_sink::wait_for_exit() noexcept {
  if (child_ <= 0) return 0;
  int status = 0;
  std::chrono::steady_clock::time_point kill_at{};
  for (;;) {
    const pid_t ended = waitpid(child_, &status, WNOHANG);
    if (ended == child_ || (ended < 0 && errno != EINTR)) break;
    if (capture_stop_signal() != 0 && kill_at == std::chrono::steady_clock::time_point{}) {
      kill(-child_, SIGTERM);
      kill_at = std::chrono::steady_clock::now() + termination_grace;
    }
    if (kill_at != std::chrono::steady_clock::time_point{} && std::chrono::steady_clock::now() >= kill_at)
      kill(-child_, SIGKILL);
    std::this_thread::sleep_for(std::chrono::milliseconds(stop_check_ms));
  }
  child_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void ffmpeg_sink::fail_stopped() {
  close_pipes();
  const int status = wait_for_exit();
  abandon();
  throw std::runtime_error("ffmpeg stopped while encoding, with status " + std::to_string(status) +
                           " (its own message, if any, is above); a full disk is a common cause");
}
