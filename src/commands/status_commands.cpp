#include "commands/command_handlers.h"
#include "link/request_status.h"
#include "model/controller_state.h"
#include "model/session.h"

namespace civ {

void ReadStatusCommand(Session& session) {
  RequestStatus(session);
}

void DisableStatusCommand(Session& session) {
  session.state.statusCheckingDisabled = true;
  session.state.frequencyText.clear();
  session.state.modeText.clear();
}

void EnableStatusCommand(Session& session) {
  session.state.statusCheckingDisabled = false;
  RequestStatus(session);
}

}  // namespace civ
