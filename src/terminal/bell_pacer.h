#pragma once

#include "platform/time.h"

namespace civ {

// How often the terminal link lets the line ring the operator's bell. A
// device may send bells far faster than anyone can hear them apart (a
// hundred a second); the first of a run rings at once, the rest within the
// spacing are dropped.
class BellPacer {
 public:
  static constexpr Micros kSpacing = kMicrosPerSecond / 4;

  // True when a bell arriving now is to ring; counts it as rung.
  bool Allow(Micros now) {
    if (rungOnce_ && now < lastRung_ + kSpacing) return false;
    rungOnce_ = true;
    lastRung_ = now;
    return true;
  }

 private:
  bool rungOnce_ = false;
  Micros lastRung_ = 0;
};

}  // namespace civ
