#include "platform/posix/deadline_timer.h"

#include <gtest/gtest.h>
#include <poll.h>

#include "platform/posix/monotonic_time.h"

namespace civ::posix {
namespace {

bool FiredNow(int fd) {
  pollfd state{fd, POLLIN, 0};
  return ::poll(&state, 1, 0) == 1 && (state.revents & POLLIN) != 0;
}

// The timer is set on the clock the waits read: a moment just past has
// fired, one ahead has not, whatever the timer was set to before.
TEST(PosixDeadlineTimer, FiresAtItsMomentOfTheMonotonicClock) {
  DeadlineTimer timer;
  struct Case {
    const char* what;
    Micros fromNow;
    bool fired;
  };
  const Case cases[] = {
      {"just past", -1, true},
      {"ten seconds ahead", 10 * kMicrosPerSecond, false},
      {"past again", -1'000'000, true},
      {"a day ahead", 86'400 * kMicrosPerSecond, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int fd = timer.ArmAt(MonotonicNow() + c.fromNow);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(FiredNow(fd), c.fired);
  }
  EXPECT_EQ(timer.ArmAt(kForever), -1);
}

}  // namespace
}  // namespace civ::posix
