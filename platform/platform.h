// platform.h: everything the show's core asks of the machine besides the music kit:
// a window for the 320 x 200 picture, the keyboard, and the clock.
// Implemented twice: SDL2 for the real program, and headless (virtual clock) for tests and tools.
#pragma once

#include <cstdint>

// Looks for the display that the picture will open on, before anything else is started.
// Returns false, having written a message to standard error, when there is none.
bool platform_find_display();

// Opens the 320 x 200 picture (the show's mode 13h). Returns false, having written
// a message to standard error, when there is no display to open it on.
bool platform_open_display();

// Closes the picture again (the show's text mode); harmless when it is not open.
void platform_close_display();

// Shows 64000 palette indices with 256 DAC entries of three 6-bit intensities.
void platform_present(const uint8_t* screen, const uint8_t* dac);

// From the graphics mode to shutdown, every key is taken and dropped.
void platform_take_keyboard();

// Drops pending keys and gives the keyboard back as it was found.
void platform_release_keyboard();

// Drains and drops window events; true once the user has asked the show to end
// (window closed, SIGTERM, SIGHUP or SIGINT). Stays true once it has been.
bool platform_stop_requested();

// The signal that asked the show to stop, or 0 (none came, or the window was closed).
int platform_stop_signal();

// The show clock, in nanoseconds since the music started playing.
int64_t platform_time_ns();

// Sleeps (or, on a virtual clock, moves time) until platform_time_ns() >= t.
void platform_sleep_until_ns(int64_t t);
