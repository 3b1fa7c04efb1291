// quiet_stderr.h: keeps what a sound library prints while it probes devices (ALSA's
// complaints about missing cards, for one) off the terminal; the kit says what matters itself.
#pragma once

#include <fcntl.h>
#include <unistd.h>

class quiet_stderr {
 public:
  quiet_stderr() : saved_(dup(STDERR_FILENO)) {
    const int null_device = open("/dev/null", O_WRONLY);
    if (null_device >= 0) {
      dup2(null_device, STDERR_FILENO);
      close(null_device);
    }
  }
  ~quiet_stderr() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  quiet_stderr(const quiet_stderr&) = delete;
  quiet_stderr& operator=(const quiet_stderr&) = delete;

 private:
  int saved_;  // the real standard error, put back at the end
};
