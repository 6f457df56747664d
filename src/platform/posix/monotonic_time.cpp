#include "platform/posix/monotonic_time.h"

#include <time.h>

#include <climits>

namespace civ::posix {

Micros MonotonicNow() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<Micros>(now.tv_sec) * kMicrosPerSecond + now.tv_nsec / 1000;
}

int PollTimeoutUntil(Micros deadline, Micros now) {
  if (deadline == kForever) return -1;
  if (deadline <= now) return 0;
  const Micros milliseconds = (deadline - now + 999) / 1000;
  // A very far deadline wakes early; the caller waits again.
  return milliseconds > INT_MAX ? INT_MAX : static_cast<int>(milliseconds);
}

}  // namespace civ::posix
