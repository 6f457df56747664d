#pragma once

#include "platform/time.h"

namespace civ {

// Monotonic time for every wait, wall time for the date and time shown.
// Block is the one place the program sleeps; code outside platform/ calls it
// only through WaitUntil (wait.h).
class Clock {
 public:
  virtual ~Clock() = default;
  virtual Micros Now() = 0;
  virtual LocalDateTime LocalNow() = 0;
  // Sleeps until `deadline`, or until a key is waiting (when wakeOnKey), or
  // until a serial port whose received-bytes notification is armed and idle
  // has bytes waiting. May return early for other reasons (a signal, a
  // resize); callers check their own condition again.
  virtual void Block(Micros deadline, bool wakeOnKey) = 0;
};

}  // namespace civ
