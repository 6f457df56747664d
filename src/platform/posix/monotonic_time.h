#pragma once

#include <time.h>

#include <optional>

#include "platform/time.h"

namespace civ::posix {

// CLOCK_MONOTONIC in microseconds: never jumps with the wall clock.
Micros MonotonicNow();

// A moment or a length (not negative) of monotonic time as the system
// calls take it.
timespec AsTimespec(Micros time);

// The timeout for ppoll(2) until `deadline`, kept to the microsecond rather
// than rounded up to whole milliseconds. Never ends before the deadline
// (`now` is read truncated, so the real moment is never earlier); nothing
// (wait without end) for kForever.
std::optional<timespec> TimeoutUntil(Micros deadline, Micros now);

}  // namespace civ::posix
