#pragma once

#include "link/receiver_link.h"
#include "model/controller_state.h"
#include "model/settings.h"
#include "platform/platform.h"

namespace civ {

// What a command ends with besides returning to the loop.
enum class LoopRequest {
  None,
  Restart,  // continue the start-up at the settings step (options command)
  Exit,     // end the program with status 0
};

// The records every command and shared operation works on. They exist once,
// owned by the Controller; this bundles references to them so that the
// operations below the core can reach them without knowing the core.
struct Session {
  Platform& platform;
  Settings& settings;
  ControllerState& state;
  ReceiverLink& link;
  LoopRequest loopRequest = LoopRequest::None;

  TextAdapter& screen() { return platform.screen(); }
};

}  // namespace civ
