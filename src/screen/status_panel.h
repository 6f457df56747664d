#pragma once

#include "model/controller_state.h"
#include "platform/platform.h"

namespace civ {

// Row 19: the status-checking notice and the date and time; row 25: the
// frequency, mode and memory items. Writes only those texts and leaves
// normal colours in force.
void RefreshStatusPanel(Platform& platform, const ControllerState& state);

}  // namespace civ
