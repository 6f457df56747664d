#pragma once

#include <optional>

#include "platform/platform.h"

namespace civ {

enum class WakeOn {
  KeyOrBytes,  // a key waiting ends the wait early
  BytesOnly,   // a pause: keys stay queued, only the deadline ends it
};

// The one way to wait. Returns at the deadline, or earlier when a key is
// waiting or a served handler asked for a redraw (WakeOn::KeyOrBytes). Meanwhile it serves the
// clock's registry of watched sources (watch_registry.h): each source with input waiting has its
// handler run, between two steps of the waiting code, the key sources only
// when a key may end the wait. Never spins: it sleeps in Clock::Block, which
// wakes for the same sources.
void WaitUntil(Platform& platform, Micros deadline, WakeOn wake = WakeOn::KeyOrBytes);

// Waits the given seconds on the monotonic clock, serving the registry
// meanwhile; neither a served source nor a change of the wall clock shortens
// it, and keys stay queued.
void Pause(Platform& platform, double seconds);

// The keyboard poll: serves the registry, then takes a key if one is waiting.
std::optional<Key> PollKey(Platform& platform);

// Waits as long as it takes for a key and takes it.
Key WaitForKey(Platform& platform);

}  // namespace civ
