#pragma once

#include <optional>

#include "platform/platform.h"

namespace civ {

enum class WakeOn {
  KeyOrBytes,  // a key waiting ends the wait early
  BytesOnly,   // a pause: keys stay queued, only the deadline ends it
};

// The one way to wait. Returns at the deadline, or earlier when a key is
// waiting (WakeOn::KeyOrBytes). Armed received-bytes notifications are
// served while it waits. Never spins: it sleeps in Clock::Block.
void WaitUntil(Platform& platform, Micros deadline, WakeOn wake = WakeOn::KeyOrBytes);

// Waits the given seconds on the monotonic clock, serving the received-bytes
// notification meanwhile; neither served notifications nor a change of the
// wall clock shorten it, and keys stay queued.
void Pause(Platform& platform, double seconds);

// The keyboard poll: serves notifications, then takes a key if one is waiting.
std::optional<Key> PollKey(Platform& platform);

// Waits as long as it takes for a key and takes it.
Key WaitForKey(Platform& platform);

}  // namespace civ
