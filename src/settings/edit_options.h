#pragma once

namespace civ {

struct Session;

// The options command (O): the five settings asked one after another, each
// kept the moment it is accepted, then R7000.PIF saved and the controller
// brought up again from the settings step so that every new value takes
// effect. A save the operator gives up (ESC at the recovery's prompt) returns
// to the command loop with the new values in memory and no restart.
void EditOptions(Session& session);

}  // namespace civ
