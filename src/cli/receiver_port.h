#pragma once

#include "platform/platform.h"

namespace civ {

// The receiver's port for the headless actions, as R7000.PIF names it. A
// settings file that cannot be read throws DeviceError, as at start-up.
PortChoice ReceiverPortFromSettings(Platform& platform);

}  // namespace civ
