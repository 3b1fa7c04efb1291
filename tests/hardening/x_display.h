// x_display.h: a virtual X display (Xvfb) of the test's own, and what a window manager and a user
// do there: find the window of a process, read what the taskbar would show of it, press its close
// button, type on it and put the pointer over it.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

// What the desktop sees of a window.
struct window_facts {
  std::string title;       // WM_NAME
  std::string instance;    // WM_CLASS: its instance name
  std::string class_name;  // and its class
  int x = 0;               // its place and size on the screen
  int y = 0;
  int width = 0;
  int height = 0;
};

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
  // The window of the process as it stands now; nothing when it has none.
  std::optional<window_facts> window_facts_of(pid_t pid) const;
  // Presses Alt+Enter on the window of the process; false when it has none.
  bool press_alt_enter_on(pid_t pid) const;
  // Moves the pointer to the middle of the window of the process; then whether the pointer shown
  // there has no visible pixel. Nothing when the process has no window.
  std::optional<bool> pointer_hidden_over(pid_t pid) const;

 private:
  pid_t server_ = -1;
  std::string name_;
  void* connection_ = nullptr;  // the test's own connection (an Xlib Display)
};
