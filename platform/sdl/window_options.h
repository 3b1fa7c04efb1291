// window_options.h: how the program asks for the show's window to be opened: size, full screen,
// scaling and display. Handed over when the platform is opened.
#pragma once

struct window_options {
  bool fullscreen = false;
  int width = 0;  // the window's size; 0 for the default, three times the picture's 4:3 shape
  int height = 0;
  bool integer_scale = false;  // the picture scaled by whole multiples of its 4:3 shape only
  int display = 0;             // counted from 0, in SDL's order
};
