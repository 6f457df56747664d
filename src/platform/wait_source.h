#pragma once

#include <optional>

#include "platform/time.h"

namespace civ {

// What a blocking wait watches on a source: the descriptor that turns
// readable when input arrives. A source whose device is already gone must
// not be waited on at all (its descriptor would wake the wait at once, for
// ever); the caller's next look at it reports the loss. A source with
// nothing to watch (a test double) has neither.
struct PollHandle {
  int descriptor = -1;
  bool deviceGone = false;

  static PollHandle None() { return {}; }
  static PollHandle Watch(int descriptor) { return {descriptor, false}; }
  static PollHandle Gone() { return {-1, true}; }
  bool operator==(const PollHandle&) const = default;
};

// Something the one wait watches: a key reader, the signal pipe, a serial
// port, a listening socket, a client's connection. Its handler lives in the
// WatchRegistry that watches it.
class WaitSource {
 public:
  virtual ~WaitSource() = default;

  // False while the source wants no wake-up at all (a port whose
  // notification is not armed, or is running).
  virtual bool WantsWake() const { return true; }
  // Input is waiting for the handler now (for a socket, a peer's close
  // counts); never blocks.
  virtual bool InputWaiting() = 0;
  // For clocks that block on descriptors.
  virtual PollHandle pollHandle() const { return PollHandle::None(); }
  // When input is next due (now, when it is waiting already), or nothing:
  // for doubles on a virtual clock, and for a timer with no descriptor,
  // which every clock's Block wakes for. A real device leaves this to its
  // descriptor.
  virtual std::optional<Micros> NextArrival() const { return std::nullopt; }
};

}  // namespace civ
