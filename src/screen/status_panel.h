#pragma once

#include <string>

#include "model/controller_state.h"
#include "platform/platform.h"

namespace civ {

// How the panel shows a frequency and a mode: " 145.525 MHz" or " NONE" as
// read back or sent, the text it was typed as (`typed`, when not null)
// followed by " MHz", a mode's panel text ("FMn") or the text a sent mode
// was given as.
std::string FrequencyPanelText(const KnownFrequency& frequency, const std::string* typed);
std::string ModePanelText(const KnownMode& mode);

// Row 19: the status-checking notice and the date and time; row 25: the
// frequency, mode and memory items. Writes only those texts and leaves
// normal colours in force.
void RefreshStatusPanel(Platform& platform, const ControllerState& state);

}  // namespace civ
