// audio_output.h: where the kit's mixed music goes: an SDL audio device or, for "No Sound" or
// when no device can be opened, a silent stand-in that takes buffers at a device's pace.
#pragma once

#include <cstdint>

#include "platform/sdl/sound_settings.h"
#include "platform/xmp/module_player.h"
#include "platform/xmp/music_stream.h"

// Opens the output the settings name (paused). Says once on standard error when no device
// can be opened; the music then plays silently.
void open_audio_output(const sound_settings& settings);
// The format the output takes.
output_format audio_output_format();
// How many frames the output keeps queued ahead of each buffer it takes.
int64_t audio_output_queued_frames();
// Starts taking buffers from `stream` (the stream is started already).
void start_audio_output(music_stream* stream);
// No buffer is taken any more once this returns.
void stop_audio_output();
void close_audio_output();
