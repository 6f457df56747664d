#pragma once

#include "model/settings.h"
#include "platform/platform.h"

namespace civ {

// 2500 Hz for one clock tick, unless key beeps are off.
void KeyClick(Platform& platform, const Settings& settings);
// 50 Hz for five clock ticks, always.
void ErrorBuzz(Platform& platform);
// Waits the given seconds on the monotonic clock, serving the received-bytes
// notification meanwhile; a change of the wall clock does not shorten it.
void Pause(Platform& platform, double seconds);

}  // namespace civ
