// page_calls.h: what the web platform asks of the page around it (page.js and sound.js).
#pragma once

#include <cstdint>
#include <string>

// The picture: shown from the graphics mode to the text mode. Of the 320 x 200 RGBA pixels at
// `rgba`, the rectangle at (x, y) of width by height is new; the rest is as the page has it.
void page_open_picture();
void page_close_picture();
void page_show_picture(const uint8_t* rgba, int x, int y, int width, int height);

// While taken, every key is dropped (F toggles full screen).
void page_take_keys(bool taken);

// The viewer has left the page.
bool page_stop_requested();

// Milliseconds on the page's clock (performance.now()).
double page_now_ms();

// Gives the browser its turn (drawing, events, sound) for about `ms` milliseconds.
void page_sleep_ms(int ms);

// Opens the sound output (awaiting the browser); returns an empty string, or why sound cannot be
// played (the music then plays silently, on the page's clock). With sound_on 0 nothing is opened.
std::string page_open_sound(int sound_on, int rate);
// The music starts: the output's clock runs from here.
void page_start_sound();
// Queues `frames` frames of interleaved 16-bit stereo.
void page_queue_sound(const int16_t* samples, int frames);
// The frame of the music heard now (never more than was queued, never going back).
int64_t page_heard_frame();
void page_close_sound();

// For the page's log of rows heard: the show read this row of the music.
void page_row_read(int position, int row);
