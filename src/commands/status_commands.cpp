#include "commands/command_handlers.h"
#include "link/link_context.h"
#include "link/request_status.h"
#include "model/controller_state.h"
#include "model/session.h"

namespace civ {

void ReadStatusCommand(Session& session) {
  RequestStatus(LinkOf(session));
}

void DisableStatusCommand(Session& session) {
  session.state.statusCheckingDisabled = true;
  session.state.status.Forget();
}

void EnableStatusCommand(Session& session) {
  session.state.statusCheckingDisabled = false;
  RequestStatus(LinkOf(session));
}

}  // namespace civ
