// web_clock.h: the web platform's show clock, and the sleeps that give the browser its turn
// while keeping the sound output fed.
#pragma once

#include <cstdint>

// From now on, platform_time_ns counts from 0.
void restart_show_clock();

// Sleeps in short turns until platform_time_ns() >= t, feeding the sound output between them.
void sleep_until_show_ns(int64_t t);
