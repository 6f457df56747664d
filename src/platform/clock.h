#pragma once

#include "platform/time.h"
#include "platform/watch_registry.h"

namespace civ {

// Monotonic time for every wait, wall time for the date and time shown, and
// the registry of what a wait watches. Block is the one place the program
// sleeps; code outside platform/ calls it only through WaitUntil (wait.h).
class Clock {
 public:
  virtual ~Clock() = default;
  virtual Micros Now() = 0;
  virtual LocalDateTime LocalNow() = 0;
  // Sleeps until `deadline`, or until a watched source has input waiting:
  // the key sources only when wakeOnKey; the others (a serial port whose
  // received-bytes notification is armed and idle, a socket) always; none
  // whose handler is running. May return early for other reasons (a signal,
  // a resize); callers check their own condition again.
  virtual void Block(Micros deadline, bool wakeOnKey) = 0;

  // The sources Block wakes for and WaitUntil serves. A clock that wraps
  // another hands on the other's.
  virtual WatchRegistry& watches() { return watches_; }

 private:
  WatchRegistry watches_;
};

}  // namespace civ
