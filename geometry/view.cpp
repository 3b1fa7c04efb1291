// view.cpp: the view and its start values.
#include "geometry/view.h"

namespace zelto {

view_state view;

}  // namespace zelto
