// web_music.h: the web music kit's side of the page: the sound set-up form's choice, and the
// mixing that keeps the page's audio output supplied.
#pragma once

// The choice made on the page's sound set-up form, applied by music_config_screen.
void choose_sound(bool sound_on, int rate);

// Mixes the music a little ahead of what is heard and queues it on the page's output; harmless
// when nothing plays. Called at every reading and between the short turns of every sleep.
void keep_sound_fed();
