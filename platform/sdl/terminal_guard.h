// terminal_guard.h: the terminal the program was started from, and the signals that end the
// show. Whatever the program changes in the terminal is put back on every way out.
#pragma once

// Remembers the terminal's settings before anything changes them and sets up the ways back (see
// install_signal_handlers). Called by each operation that may change the terminal; only the first
// call after an opening of the platform acts.
void guard_terminal();

// The ways back, once a process: at exit, on a crash signal, and on SIGTERM, SIGHUP and SIGINT
// (which ask the show to stop); the quiet terminal again on SIGCONT.
void install_signal_handlers();

// For a new opening of the platform: the terminal is looked for again at the next guard_terminal;
// with `forget_stop`, no stop signal has come yet either.
void forget_terminal(bool forget_stop);

// The first of SIGTERM, SIGHUP or SIGINT that has come, or 0.
int stop_signal_received();

// No echo, no line editing, no signal keys, no output flow control: typed keys do nothing. Put
// back when the program is continued after a stop (Ctrl+Z, then fg), until restore_terminal.
void make_terminal_quiet();

// Drops what was typed and puts the settings back as they were found.
void restore_terminal();

// Bytes a crash writes to the terminal, before restoring its settings, while a full-screen
// program owns it (leave the alternate screen, show the cursor); null when none is needed.
void set_crash_screen_reset(const char* bytes);
