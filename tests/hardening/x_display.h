// x_display.h: a virtual X display (Xvfb) of the test's own, and what a window manager does
// there for the user: finds the window of a process and presses its close button.
#pragma once

#include <sys/types.h>

#include <string>

class x_display {
 public:
  // Starts Xvfb on a free display number; name() is empty when it could not start.
  x_display();
  ~x_display();
  x_display(const x_display&) = delete;
  x_display& operator=(const x_display&) = delete;

  // ":N", for DISPLAY.
  const std::string& name() const { return name_; }
  // The number of top-level windows that the process owns.
  int windows_of(pid_t pid) const;
  // Asks the window of the process to close, as its close button does; false when it has none.
  bool close_window_of(pid_t pid) const;

 private:
  pid_t server_ = -1;
  std::string name_;
  void* connection_ = nullptr;  // the test's own connection (an Xlib Display)
};
