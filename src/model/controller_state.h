#pragma once

#include "model/receiver_status.h"
#include "model/status_hold.h"
#include "model/typed_frequency.h"

namespace civ {

// The one program-wide record the command loop and the handlers share.
struct ControllerState {
  // What is known of the receiver; the status panel shows it.
  ReceiverStatus status;
  // How the operator gave the frequency last sent from a prompt or the
  // directory; the panel's alone.
  std::optional<TypedFrequency> typedFrequency;
  bool statusCheckingDisabled = false;
  bool directoryChanged = false;
  // Set while a command sends several frames in a row, which then asks for
  // the receiver's status once at its end; each feeds `hold` (HeldFlag).
  bool memoryEntryActive = false;
  bool directoryActive = false;
  bool memoryClearActive = false;
  StatusHold hold;

  // While a multi-frame command runs, the frames it sends make no status
  // request of their own.
  bool StatusRequestsHeld() const { return hold.held(); }
};

}  // namespace civ
