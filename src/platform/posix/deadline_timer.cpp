#include "platform/posix/deadline_timer.h"

#include <sys/timerfd.h>

#include "platform/posix/monotonic_time.h"

namespace civ::posix {

DeadlineTimer::DeadlineTimer()
    : fd_(::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {}

int DeadlineTimer::ArmAt(Micros deadline) {
  if (!fd_ || deadline == kForever) return -1;
  itimerspec setting{};
  // Zero would disarm it; a deadline that early has passed anyway.
  setting.it_value = AsTimespec(deadline > 0 ? deadline : 1);
  if (::timerfd_settime(fd_.get(), TFD_TIMER_ABSTIME, &setting, nullptr) != 0) return -1;
  return fd_.get();
}

}  // namespace civ::posix
