// terminal_guard.h: the terminal the program was started from, and the signals that end the
// show. Whatever the program changes in the terminal is put back on every way out.
#pragma once

// Remembers the terminal's settings before anything changes them and sets up the ways back:
// at exit, on a crash signal, and on SIGTERM, SIGHUP and SIGINT (which ask the show to stop).
// Called by each operation that may change the terminal; only the first call acts.
void guard_terminal();

// For a new opening of the platform: the terminal is looked for again at the next guard_terminal,
// and no stop signal has come yet.
void forget_terminal();

// The first of SIGTERM, SIGHUP or SIGINT that has come, or 0.
int stop_signal_received();

// No echo, no line editing, no signal keys, no output flow control: typed keys do nothing.
void make_terminal_quiet();

// Drops what was typed and puts the settings back as they were found.
void restore_terminal();

// Bytes a crash writes to the terminal, before restoring its settings, while a full-screen
// program owns it (leave the alternate screen, show the cursor); null when none is needed.
void set_crash_screen_reset(const char* bytes);
