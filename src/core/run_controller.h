#pragma once

#include <memory>

#include "platform/network.h"
#include "platform/platform.h"

namespace civ {

// Brings the controller up and runs the command loop until the exit command
// ends it; returns the exit status. A DeviceError before the error recovery
// is installed leaves it for the caller to report. With a listening socket
// the rigctld-protocol server runs beside the screen for the whole run.
int RunController(Platform& platform, std::unique_ptr<Listener> listener = nullptr);

}  // namespace civ
