// display_state.cpp: the display's state and its start values.
#include "display/display_state.h"

namespace zelto {

display_state display;

}  // namespace zelto
