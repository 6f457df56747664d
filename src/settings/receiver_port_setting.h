#pragma once

#include <optional>

#include "platform/device_error.h"

namespace civ {

// Why a receiver port setting cannot be used (a hand-edited R7000.PIF may
// name any port), before any device is looked for; nothing for COM1 and
// COM2. The subject says where the value came from, the detail what to do.
std::optional<DeviceError> UnusableReceiverPort(float portSetting);

}  // namespace civ
