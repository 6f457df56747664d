#pragma once

#include "platform/time.h"

namespace civ::posix {

// CLOCK_MONOTONIC in microseconds: never jumps with the wall clock.
Micros MonotonicNow();

// Milliseconds for poll(2) until `deadline`, rounded up so that a wait never
// ends before it; -1 (wait without end) for kForever.
int PollTimeoutUntil(Micros deadline, Micros now);

}  // namespace civ::posix
