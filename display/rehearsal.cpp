// rehearsal.cpp: the show clock, the platform's or the rehearsal's.
#include "display/rehearsal.h"

#include <algorithm>

#include "platform/platform.h"

namespace zelto {

rehearsal_clock rehearsal;

int64_t show_time_ns() { return rehearsal.on ? rehearsal.now_ns : platform_time_ns(); }

void sleep_until_ns(int64_t t) {
  if (rehearsal.on)
    rehearsal.now_ns = std::max(rehearsal.now_ns, t);
  else
    platform_sleep_until_ns(t);
}

}  // namespace zelto
