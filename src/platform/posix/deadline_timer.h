#pragma once

#include "platform/posix/unique_fd.h"
#include "platform/time.h"

namespace civ::posix {

// A descriptor that turns readable at a moment of the monotonic clock. The
// kernel lets a poll(2) timeout run late by a thousandth of its length (0.2 ms
// on a 0.2 s pause); a timer fires on time, so a wait that watches one as
// well ends at its deadline.
class DeadlineTimer {
 public:
  // A timer the system refuses leaves the wait to its own timeout.
  DeadlineTimer();

  // Sets the timer to fire at `deadline`, replacing any earlier setting, and
  // returns the descriptor to watch; -1 for kForever or when there is no timer.
  int ArmAt(Micros deadline);

 private:
  UniqueFd fd_;
};

}  // namespace civ::posix
