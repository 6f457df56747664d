/*
 * Requests the receiver's status on demand and switches status checking off and on.
 */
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
  session.station.state.statusCheckingDisabled = true;
  session.station.state.status.Forget();
}

void EnableStatusCommand(Session& session) {
  // Cleared before the request, so that the request already runs with checking enabled.
  session.station.state.statusCheckingDisabled = false;
  RequestStatus(LinkOf(session));
}

}  // namespace civ
