// video_mode.h: the two screen modes of the show: the 320 x 200 graphics mode (a window)
// and the text mode (the terminal the program was started from).
#pragma once

namespace zelto {

// Whether the graphics mode can be had: false, with a message, when there is no display.
bool graphics_mode_possible();

// Opens the graphics mode with the screen cleared to colour 0; false when there is no display.
bool select_graphics_mode();

// The graphics mode as just selected, without opening it again: screen and DAC cleared, and shown.
void clear_graphics_mode();

// Back to the text mode: the window closes.
void select_text_mode();

}  // namespace zelto
