// program_start.h: everything the show changes as it plays, put back as the program finds it, so
// that the show can be played again in the same process.
#pragma once

namespace zelto {

// The object store, the view, the span tables and pictures, the display (video memory, DAC,
// palette buffer, count of copies), the script's variables, the memory blocks, the wait on the
// music, the rehearsal's clock and the steering. The frame rate is a setting made before the show and stays as it is; the data file stays
// open where it is.
void reset_to_program_start();

}  // namespace zelto
