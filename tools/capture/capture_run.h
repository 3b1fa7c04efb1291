// capture_run.h: one capture: the show played on the headless platform with libxmp's mixing as
// its clock, its frames and sound sampled on the video clock and written out.
#pragma once

#include "tools/capture/capture_options.h"

// Plays the show and writes what the options ask; returns the program's exit status. Messages go
// to standard error; the show's own texts (sign-off, data file and music kit errors) are as the
// show prints them.
int run_capture(const capture_options& options);
