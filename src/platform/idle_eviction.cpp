/*
 * Picks the connection to close in one pass over the places, leaving them unchanged.
 */
#include "platform/idle_eviction.h"

namespace civ {

std::optional<std::uint64_t> ConnectionToEvict(std::span<const HeldPlace> places, Micros now) {
  const HeldPlace* idlest = nullptr;
  for (const HeldPlace& place : places) {
    if (place.running || now - place.lastLineAt < kIdleBeforeEviction) continue;
    // Strictly less, so of equal times the first in the span wins.
    if (idlest == nullptr || place.lastLineAt < idlest->lastLineAt) idlest = &place;
  }
  if (idlest == nullptr) return std::nullopt;
  return idlest->id;
}

}  // namespace civ
