// standard_streams.h: the three standard descriptors made safe to write before a program opens
// anything, so that no file it opens takes the place of one that was closed.
#pragma once

namespace zelto {

// Opens /dev/null on each of standard input, output and error that is closed.
void open_closed_standard_streams();

}  // namespace zelto
