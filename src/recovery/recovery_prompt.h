#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/device_error.h"

namespace civ {

// What the recovery writes for a failure before it waits for ENTER: lines
// one below the other, the last followed by "? " when `question` is set.
struct RecoveryPrompt {
  std::vector<std::string> lines;
  bool question = false;
};

// The prompt for a code; nullopt for a device I/O error on a port, which is
// not told but answered with a fresh status request.
std::optional<RecoveryPrompt> RecoveryPromptFor(ErrorCode code);
// For a port whose name now leads to another device: which port, what
// changed, and that ENTER looks again once the receiver's device is back.
RecoveryPrompt ChangedDevicePrompt(const DeviceChangedError& error);

}  // namespace civ
