#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/time.h"

namespace civ {

// A connection as the choice of one to close sees it.
struct HeldPlace {
  std::uint64_t id;
  Micros lastLineAt;  // its last complete command line, or its connect
  bool running;       // its commands are being carried out: never closed
};

// A connection holds a place this long without a complete command line
// before a newcomer may take it.
constexpr Micros kIdleBeforeEviction = 30 * kMicrosPerSecond;

// The connection to close when every place is taken and a new client comes:
// the one longest without a complete command line, once that is
// kIdleBeforeEviction or more. Nothing while each has sent one since.
std::optional<std::uint64_t> ConnectionToEvict(std::span<const HeldPlace> places, Micros now);

}  // namespace civ
