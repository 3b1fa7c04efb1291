// shutdown_order.h: the show's shutdown as the call log sees it.
#pragma once

#include <string>
#include <vector>

#include "tests/hardening/show_process.h"

// Keyboard given back, text mode, music stopped and freed, the kit closed, the data file closed, the
// sign-off: each step's first call, in this order.
extern const std::vector<std::string> normal_shutdown;

// The calls from the keyboard's return on.
std::vector<logged_call> shutdown_calls(const std::vector<logged_call>& calls);

// The first call of each shutdown step, in the order they came, from the keyboard's return on.
std::vector<std::string> shutdown_events(const std::vector<logged_call>& calls);

// Whether the log holds an event.
bool has_event(const std::vector<logged_call>& calls, const std::string& event);
