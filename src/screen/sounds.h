#pragma once

#include "model/settings.h"
#include "platform/platform.h"

namespace civ {

// 2500 Hz for one clock tick, unless key beeps are off.
void KeyClick(Platform& platform, const Settings& settings);
// 50 Hz for five clock ticks, always.
void ErrorBuzz(Platform& platform);

}  // namespace civ
