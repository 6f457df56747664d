/*
 * Passes log lines on up to a limit per second and counts the rest, which the next second's first
 * write or the clock's watch reports.
 */
#include "rigctld/paced_log.h"

namespace civ::rigctld {

PacedLog::PacedLog(Clock& clock, Out out) : clock_(clock), out_(std::move(out)) {
  secondOver_.log = this;
  watch_ = clock_.watches().Add(secondOver_, [this] { TellHeld(); });
}

void PacedLog::Write(const std::string& line) {
  const Micros now = clock_.Now();
  // written_ is 0 until the first line, which so starts its own second whatever the clock reads.
  if (now >= SecondEnds() || written_ == 0) {
    TellHeld();
    secondStart_ = now;
    written_ = 0;
  }
  if (written_ < kLinesPerSecond) {
    ++written_;
    out_(line);
  } else {
    ++held_;
  }
}

void PacedLog::TellHeld() {
  if (held_ == 0) return;
  out_(std::to_string(held_) + " more lines in that second not shown");
  held_ = 0;
}

}  // namespace civ::rigctld
