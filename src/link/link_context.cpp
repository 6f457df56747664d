#include "link/link_context.h"

#include "model/session.h"

namespace civ {

LinkContext LinkOf(Session& session) {
  return {session.platform, session.station, *session.failureHandler, session.statusNotice};
}

AfterFailure LineFailures::Handle(const DeviceError& error, StepKind step) {
  // Marked before the policy is asked, because a policy that throws would otherwise leave the link
  // unmarked.
  if (step == StepKind::PortTransfer || step == StepKind::PortOpen) link_.MarkFailed();
  return policy_.Handle(error, step);
}

}  // namespace civ
