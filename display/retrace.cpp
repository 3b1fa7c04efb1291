// retrace.cpp: an emulated vertical retrace. Retraces end on the multiples of 1/70 s of the
// show clock, so a wait lasts until the next one, never longer than one refresh.
#include "display/retrace.h"

#include "display/presenter.h"
#include "display/rehearsal.h"

namespace zelto {

void wait_retrace() {
  present_now();
  check_for_stop();
  sleep_until_ns(next_slot_ns(show_time_ns(), retrace_rate));
}

}  // namespace zelto
