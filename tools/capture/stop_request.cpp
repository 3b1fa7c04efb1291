// stop_request.cpp: a handler that only notes the signal. With SA_RESTART, so that no read or
// write fails for it: work that waits looks at the note itself.
#include "tools/capture/stop_request.h"

#include <atomic>
#include <csignal>

namespace {

std::atomic<int> stop_signal{0};

extern "C" void note_stop_signal(int signal_number) {
  int none = 0;
  stop_signal.compare_exchange_strong(none, signal_number);
}

}  // namespace

void heed_stop_signals() {
  stop_signal = 0;
  struct sigaction action {};
  action.sa_handler = note_stop_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal_number, &action, nullptr);
}

int capture_stop_signal() { return stop_signal.load(); }
