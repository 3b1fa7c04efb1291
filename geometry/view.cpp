// view.cpp: the view and its start values.
#include "geometry/view.h"

view_state view;

void reset_view() { view = view_state{}; }
