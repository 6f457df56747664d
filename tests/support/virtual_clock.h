#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/clock.h"

namespace civ::test {

// Thrown out of Block when the harness stops a parked controller. Derived from
// nothing, so that no handler in the controller catches it by accident.
struct HarnessShutdown {};

// Thrown when the controller keeps polling without virtual time passing: a
// busy loop that would burn a real machine's CPU.
struct ControllerSpins {
  Micros at = 0;
  long polls = 0;
};

// A wall-clock reading moved by a number of seconds, across midnight, month
// and year ends (Gregorian calendar).
LocalDateTime AddSeconds(const LocalDateTime& start, std::int64_t seconds);
// "2026-12-20 23:59:50" (microseconds left out), for messages and tests.
std::string FormatDateTime(const LocalDateTime& time);

// Virtual monotonic time in microseconds from 0. Nothing here sleeps: Block
// jumps to the next event, which the registry's sources tell
// (WaitSource::NextArrival). Under the harness, an event past the run limit
// parks the controller thread instead (see SetParker).
class VirtualClock : public Clock {
 public:
  // Ten seconds before midnight at a year's end, so a short session can see
  // the date roll over.
  static constexpr LocalDateTime kDefaultStart{2026, 12, 20, 23, 59, 50, 0};
  static constexpr long kDefaultSpinLimit = 1'000'000;

  explicit VirtualClock(LocalDateTime start = kDefaultStart) : start_(start) {}

  // Clock. Now() is the controller's reading and counts as a poll.
  Micros Now() override;
  LocalDateTime LocalNow() override;
  // Jumps to the earliest of the deadline and the next arrival on a watched
  // source (keys only when wakeOnKey; a serial port only while its
  // notification is idle). The doubles register themselves when made.
  void Block(Micros deadline, bool wakeOnKey) override;

  // The reading for doubles and tests; counts as nothing.
  Micros virtualNow() const { return now_; }
  // The date and time at virtual time 0.
  void SetStart(const LocalDateTime& start) { start_ = start; }
  // Moves time forward (never back) from outside the controller.
  void AdvanceTo(Micros at);

  // Block never moves time past the limit. When it would, it sets the time
  // to the limit and calls the parker, which returns once the limit was
  // raised (or throws to unwind). With no parker there is no limit.
  void SetParker(std::function<void()> parker) { parker_ = std::move(parker); }
  void SetLimit(Micros limit) { limit_ = limit; }
  Micros limit() const { return limit_; }

  // A poll that found nothing to do; too many with no virtual time passing
  // throw ControllerSpins.
  void NoteIdlePoll();
  void SetSpinLimit(long polls) { spinLimit_ = polls; }
  long blockCount() const { return blockCount_; }

 private:
  Micros WakeTime(Micros deadline, bool wakeOnKey);
  void MoveTo(Micros at);

  LocalDateTime start_;
  Micros now_ = 0;
  Micros limit_ = kForever;
  std::function<void()> parker_;
  long idlePolls_ = 0;
  long spinLimit_ = kDefaultSpinLimit;
  long blockCount_ = 0;
};

}  // namespace civ::test
