#pragma once

#include "model/settings.h"
#include "platform/platform.h"

namespace civ {

// 2500 Hz for one clock tick, unless key beeps are off.
void KeyClick(Platform& platform, const Settings& settings);
// 50 Hz for five clock ticks, always.
void ErrorBuzz(Platform& platform);

// How long a refused answer's line shows inverted, in clock ticks.
inline constexpr int kRefusalFlashTicks = 2;

// A typed answer refused: the error buzz, and where the display flashes
// refusals (key beeps off) the answer's row shown inverted for
// kRefusalFlashTicks through the one wait, then as it was.
void RefuseTypedAnswer(Platform& platform, int row);

}  // namespace civ
