// heard_clock.h: for measuring the kit's clock: when the row it reports began to be heard.
#pragma once

#include <cstdint>

namespace zelto::sdl {

// On the steady clock (show_clock.h), the moment the output played the first sample of the
// row music_get_info reports now; 0 when nothing plays.
int64_t heard_row_start_steady_ns();

}  // namespace zelto::sdl
