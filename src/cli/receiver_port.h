#pragma once

#include <optional>
#include <string>

#include "platform/platform.h"

namespace civ {

// The receiver's port for the headless actions, as R7000.PIF names it, or
// the one line that refuses the action before the receiver is touched.
struct ReceiverPortChoice {
  std::optional<PortChoice> port;
  std::string refusal;
};

// Refused: no R7000.PIF here, or one that names a port other than COM1 and
// COM2. A settings file that is there but cannot be read throws
// DeviceError, as at start-up.
ReceiverPortChoice ReceiverPortFromSettings(Platform& platform);

}  // namespace civ
