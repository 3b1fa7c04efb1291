// show_files.h: the files the build makes for the show, put where a run needs them, and when each
// scene plays with the fast module, as the capture tool reports it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

extern const std::string sign_off;

// A file in the build's folder of programs and generated files.
std::filesystem::path built(const std::string& name);

// Writes bytes to a file.
void write_file(const std::filesystem::path& path, const std::string& bytes);

// A fresh folder with the generated zelto.dat and the fast module as zeltomod.s3m.
std::filesystem::path show_folder(const std::string& name);

// The music time at which a scene is half way through with the fast module, in seconds.
double scene_middle(int scene);
// The music time at which the show ends with the fast module, in seconds.
double show_length();

// Seconds of music that SDL's file audio driver has written to `path` so far (44100 Hz, 16-bit
// stereo); it writes at the pace a sound card would play.
double seconds_written(const std::filesystem::path& path);
