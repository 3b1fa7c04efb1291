// shutdown_order.cpp: the steps are told apart by the calls that make them (see call_log.cpp).
#include "tests/hardening/shutdown_order.h"

#include <algorithm>

const std::vector<std::string> normal_shutdown = {
    "terminal restored", "window closed",       "sound device paused", "music stopped",
    "module freed",      "sound device closed", "data file closed",    "sign-off",
};

std::vector<logged_call> shutdown_calls(const std::vector<logged_call>& calls) {
  // The keyboard's return is the last "terminal restored" before the show's window closes. The
  // show's window is the last one opened: a hidden one may come and go first, to ask about OpenGL.
  const auto last_opened = std::find_if(calls.rbegin(), calls.rend(),
                                        [](const logged_call& c) { return c.event == "window opened"; });
  const auto window_closed =
      std::find_if(last_opened == calls.rend() ? calls.begin() : last_opened.base(), calls.end(),
                   [](const logged_call& c) { return c.event == "window closed"; });
  auto from = window_closed;
  while (from != calls.begin() && from->event != "terminal restored") --from;
  return std::vector<logged_call>(from, calls.end());
}

std::vector<std::string> shutdown_events(const std::vector<logged_call>& calls) {
  return first_of(shutdown_calls(calls), normal_shutdown);
}

bool has_event(const std::vector<logged_call>& calls, const std::string& event) {
  return std::any_of(calls.begin(), calls.end(), [&](const logged_call& c) { return c.event == event; });
}
