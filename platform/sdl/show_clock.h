// show_clock.h: the steady clock behind platform_time_ns, and its start with the music.
#pragma once

#include <cstdint>

// Nanoseconds on the machine's steady clock (any origin).
int64_t steady_now_ns();

// Sleeps until the steady clock reads at least t_ns.
void sleep_until_steady_ns(int64_t t_ns);

// From now on, platform_time_ns counts from 0.
void restart_show_clock();
