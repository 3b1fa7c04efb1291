// stop_request.h: the signals that ask the capture to stop (SIGINT, SIGTERM, SIGHUP), noted by their
// handler and looked at by any work that may take long.
#pragma once

// Installs the handlers; the note starts empty.
void heed_stop_signals();

// The first stop signal that came, or 0.
int capture_stop_signal();
