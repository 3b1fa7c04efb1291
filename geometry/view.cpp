// view.cpp: the view and its start values.
#include "geometry/view.h"

namespace zelto {

view_state view;

void reset_view() { view = view_state{}; }

}  // namespace zelto
