/*
 * Reads the monotonic clock in microseconds and turns such times into timespecs.
 */
#include "platform/posix/monotonic_time.h"

namespace civ::posix {

Micros MonotonicNow() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<Micros>(now.tv_sec) * kMicrosPerSecond + now.tv_nsec / 1000;
}

timespec AsTimespec(Micros time) {
  timespec result{};
  result.tv_sec = static_cast<time_t>(time / kMicrosPerSecond);
  // 1,500,000 microseconds become 1 s and 500,000,000 ns.
  result.tv_nsec = static_cast<long>(time % kMicrosPerSecond * 1000);
  return result;
}

std::optional<timespec> TimeoutUntil(Micros deadline, Micros now) {
  if (deadline == kForever) return std::nullopt;
  // A deadline already past gives a zero timeout, so the poll does not sleep.
  return AsTimespec(deadline > now ? deadline - now : 0);
}

}  // namespace civ::posix
