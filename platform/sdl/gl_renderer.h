// gl_renderer.h: whether the machine's OpenGL is drawn by a graphics processor or by the
// processor (llvmpipe, softpipe), asked once at start.
#pragma once

#include <string_view>

// True when the OpenGL renderer's name is one of Mesa's software rasterizers.
bool is_software_gl(std::string_view renderer_name);

// Opens a hidden OpenGL window on the display, in a child process, and reads the renderer's name;
// true only when it names a graphics processor. False when OpenGL cannot be had at all. Called
// before SDL's video is started in this process.
bool hardware_gl_available();
