// retrace.h: the vertical retrace of the 70 Hz graphics mode, for palette loads timed to it.
#pragma once

namespace zelto {

// Returns once a vertical retrace has ended: the next 1/70 s boundary after now.
// Called during a retrace, it returns at the end of that same retrace.
void wait_retrace();

}  // namespace zelto
