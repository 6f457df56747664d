#pragma once

#include <cstdint>
#include <limits>

namespace civ {

// Monotonic time in microseconds. A byte at 1200 baud takes 8333 us, so
// milliseconds would lose the line's pacing.
using Micros = std::int64_t;

inline constexpr Micros kMicrosPerSecond = 1'000'000;
inline constexpr Micros kForever = std::numeric_limits<Micros>::max();

constexpr Micros SecondsToMicros(double seconds) {
  return static_cast<Micros>(seconds * 1e6 + (seconds >= 0 ? 0.5 : -0.5));
}

// The wall-clock reading shown on the status panel.
struct LocalDateTime {
  int year = 2000;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int microsecond = 0;  // within the second, so waits can end as it changes
};

}  // namespace civ
