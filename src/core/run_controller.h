#pragma once

#include "platform/platform.h"

namespace civ {

// Brings the controller up and runs the command loop until the exit command
// ends it; returns the exit status. A DeviceError before the error recovery
// is installed leaves it for the caller to report.
int RunController(Platform& platform);

}  // namespace civ
