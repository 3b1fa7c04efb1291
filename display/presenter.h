// presenter.h: keeps the window in step with `screen` and the DAC, and paces the frames:
// a copy to `screen` takes the next frame slot (1/frame_rate s); a retrace comes 70 times a second.
#pragma once

#include <cstdint>

namespace zelto {

// Frames per second at which copies to `screen` are shown (the show's pace: every second retrace).
extern int frame_rate;

constexpr int retrace_rate = 70;

// The screen or the DAC has changed and is not yet shown.
void screen_changed();

// Shows the screen and the DAC if they changed since they were last shown.
void present_now();

// Waits until the next frame slot: the smallest multiple of 1/frame_rate s after now.
void wait_frame_slot();

// The first multiple of 1/rate seconds strictly after time t (in nanoseconds).
int64_t next_slot_ns(int64_t t, int rate);

// Thrown from a waiting point once the user has asked the show to end; demo_main then shuts down.
struct show_stopped {};

// Throws show_stopped when the window was closed or a stop signal arrived.
void check_for_stop();

}  // namespace zelto
