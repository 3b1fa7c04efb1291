// window_display.h: what the keyboard takeover needs from the window besides platform.h.
#pragma once

// Drops the key events still queued for the window.
void drop_window_keys();
