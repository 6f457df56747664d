/*
 * Checks which held connection ConnectionToEvict gives up for a newcomer, if there is one it may
 * close.
 */
#include "platform/idle_eviction.h"

#include <gtest/gtest.h>

#include <vector>

namespace civ {
namespace {

constexpr Micros kNow = 100 * kMicrosPerSecond;
// The latest last word that still allows eviction: one microsecond later and the place is kept.
constexpr Micros kSilentEnough = kNow - kIdleBeforeEviction;

TEST(ConnectionToEvict, PicksTheLongestSilentPastThirtySecondsAndNeverARunningOne) {
  struct Case {
    const char* what;
    std::vector<HeldPlace> places;
    std::optional<std::uint64_t> evicted;
  };
  const Case cases[] = {
      {"all spoke lately", {{1, kNow - 1, false}, {2, kSilentEnough + 1, false}}, std::nullopt},
      {"exactly thirty seconds", {{1, kNow - 1, false}, {2, kSilentEnough, false}}, 2},
      {"the longest silent", {{1, kSilentEnough - 5, false}, {2, 0, false}, {3, 7, false}}, 2},
      {"running is kept", {{1, 0, true}, {2, kSilentEnough, false}}, 2},
      {"only running ones", {{1, 0, true}}, std::nullopt},
      {"no places", {}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ConnectionToEvict(c.places, kNow), c.evicted) << c.what;
}

}  // namespace
}  // namespace civ
