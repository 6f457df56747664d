// The one wait serving registered sources, on the virtual clock.
#include "platform/watch_registry.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/wait.h"
#include "support/fake_network.h"
#include "support/fake_serial_ports.h"
#include "support/in_memory_files.h"
#include "support/recording_speaker.h"
#include "support/scripted_keyboard.h"
#include "support/virtual_clock.h"

namespace civ::test {
namespace {

// Input that arrives at fixed virtual times, one letter each.
class ScriptedSource : public WaitSource {
 public:
  // The arrivals must be in order of time, since only the front of the queue is ever looked at.
  ScriptedSource(VirtualClock& clock, std::vector<std::pair<Micros, char>> arrivals)
      : clock_(clock), arrivals_(arrivals.begin(), arrivals.end()) {}

  bool InputWaiting() override {
    return !arrivals_.empty() && arrivals_.front().first <= clock_.virtualNow();
  }
  // Tells the wait how far the virtual clock may jump. An arrival already past is still reported
  // until Take removes it.
  std::optional<Micros> NextArrival() const override {
    if (arrivals_.empty()) return std::nullopt;
    return arrivals_.front().first;
  }
  // Takes everything due by now in one go, so two letters with the same arrival time come out
  // together, as in "yz".
  std::string Take() {
    std::string taken;
    while (InputWaiting()) {
      taken += arrivals_.front().second;
      arrivals_.pop_front();
    }
    return taken;
  }

 private:
  VirtualClock& clock_;
  std::deque<std::pair<Micros, char>> arrivals_;
};

struct Served {
  Micros at;
  std::string what;
  bool operator==(const Served&) const = default;
};
void PrintTo(const Served& served, std::ostream* out) {
  *out << "{" << served.at << " " << served.what << "}";
}

class WatchRegistryTest : public ::testing::Test {
 protected:
  WatchRegistry& watches() { return clock.watches(); }
  // A handler that takes what is waiting and notes when, under `name`.
  std::function<void()> Taker(ScriptedSource& source, std::string name) {
    // The source is captured by reference and must outlive the watch. The name is copied, because
    // the handler runs long after this call returns.
    return [this, &source, name] { served.push_back({clock.virtualNow(), name + source.Take()}); };
  }

  // Declared first because the keyboard, speaker, files and ports below take it when they are
  // built, and members are built in this order.
  VirtualClock clock;
  ScriptedKeyboard keyboard{clock};
  RecordingSpeaker speaker{clock};
  InMemoryFiles files{&clock};
  FakeSerialPorts ports{clock};
  NoNetwork network;
  Display display;
  Platform platform{display, keyboard, speaker, clock, files, ports, network};
  std::vector<Served> served;
};

// At 3000 both sources are due, and the one registered first is served first. The pause runs from
// 4000 to 6000 and picks up the arrival at 4500.
TEST_F(WatchRegistryTest, EachSourceIsServedAtItsArrivalsInOrderOfRegistration) {
  // Declared before the watches and so destroyed after them, which keeps a registered source from
  // dangling.
  ScriptedSource a(clock, {{1000, 'x'}, {3000, 'y'}, {3000, 'z'}});
  ScriptedSource b(clock, {{3000, 'q'}, {4500, 'r'}});
  const Watch watchA = watches().Add(a, Taker(a, "a:"));
  const Watch watchB = watches().Add(b, Taker(b, "b:"));

  // Input does not end the wait, only the deadline does; a pause serves it too.
  WaitUntil(platform, 4000);
  EXPECT_EQ(clock.virtualNow(), 4000);
  Pause(platform, 0.002);
  EXPECT_EQ(clock.virtualNow(), 6000);
  EXPECT_EQ(served,
            (std::vector<Served>{{1000, "a:x"}, {3000, "a:yz"}, {3000, "b:q"}, {4500, "b:r"}}));
}

// The handler starts at 1000 and pauses until 2000. The nested wait serves the other source at
// 1200, but the slow one's arrival at 1500 is held until its handler has returned, and is served
// at 2000.
TEST_F(WatchRegistryTest, AHandlerThatWaitsIsNotReenteredAndOthersGoOnMeanwhile) {
  ScriptedSource slow(clock, {{1000, '1'}, {1500, '2'}});
  ScriptedSource other(clock, {{1200, 'o'}});
  const Watch watchSlow = watches().Add(slow, [&] {
    served.push_back({clock.virtualNow(), "slow:" + slow.Take()});
    Pause(platform, 0.001);  // its second arrival comes meanwhile
  });
  const Watch watchOther = watches().Add(other, Taker(other, "other:"));

  WaitUntil(platform, 5000);
  EXPECT_EQ(served, (std::vector<Served>{{1000, "slow:1"}, {1200, "other:o"}, {2000, "slow:2"}}));
}

TEST_F(WatchRegistryTest, AnUnregisteredSourceNeitherWakesNorRuns) {
  ScriptedSource first(clock, {{1000, 'f'}, {2000, 'g'}});
  ScriptedSource second(clock, {{1000, 's'}, {3000, 't'}});
  // Declared ahead of the handler that resets it, and filled in only after the first source is
  // registered. The handler runs no earlier than the wait below.
  Watch watchSecond;
  Watch watchFirst = watches().Add(first, [&] {
    served.push_back({clock.virtualNow(), "first:" + first.Take()});
    // Goes itself and takes the second, whose input is due now, with it.
    watchFirst.Reset();
    watchSecond.Reset();
  });
  watchSecond = watches().Add(second, Taker(second, "second:"));

  WaitUntil(platform, 5000);
  EXPECT_EQ(served, (std::vector<Served>{{1000, "first:f"}}));
  EXPECT_EQ(watches().size(), 1u) << "the keyboard's and nothing else";
}

// The watch ends with its braces, before the wait begins. Had it stayed, the arrival at 9000 would
// have been served and would have split the jump to 10000.
TEST_F(WatchRegistryTest, NothingRegisteredButTheDeadlineLetsTimeJumpInOneBlock) {
  ScriptedSource later(clock, {{9000, 'l'}});
  const long blocksBefore = clock.blockCount();
  { const Watch gone = watches().Add(later, Taker(later, "later:")); }
  WaitUntil(platform, 10'000);
  EXPECT_EQ(clock.blockCount() - blocksBefore, 1);
  EXPECT_TRUE(served.empty());
}

// The letter is due at 1000, but the pause passes over it until 2000. WaitUntil counts as a key
// wait and serves it at once, hence the time 2000.
TEST_F(WatchRegistryTest, KeySourcesWakeOnlyAKeyWait) {
  ScriptedSource keysLike(clock, {{1000, 'k'}});
  const Watch watch = watches().Add(keysLike, Taker(keysLike, "keys:"), WatchFor::Keys);
  Pause(platform, 0.002);
  EXPECT_TRUE(served.empty());
  WaitUntil(platform, 3000);
  EXPECT_EQ(served, (std::vector<Served>{{2000, "keys:k"}}));
}

// The watch still reports true once the clock and its registry are gone, so Reset has to clear it
// without reaching into the destroyed registry.
TEST(WatchTest, OutlivingItsRegistryIsHarmless) {
  Watch survivor;
  {
    VirtualClock clock;
    ScriptedSource source(clock, {});
    survivor = clock.watches().Add(source, [] {});
  }
  EXPECT_TRUE(survivor);
  survivor.Reset();
  EXPECT_FALSE(survivor);
}

}  // namespace
}  // namespace civ::test
