#pragma once

#include "link/station.h"
#include "model/failure_handler.h"
#include "model/retrying.h"
#include "platform/platform.h"

namespace civ {

struct Session;
class StatusReadNotice;

// What the link's operations work with: the machine, the station (the
// receiver's line and its live status with its hold), and the caller's own
// failure policy and notice. The operator's commands pass theirs from the
// Session (LinkOf); a network client builds its own, with a policy that
// hands the error back (ErrorAsValue) and no notice; a headless memory job's
// rethrows, and the job ends with its report.
struct LinkContext {
  Platform& platform;
  Station& station;
  FailureHandler& failures;
  StatusReadNotice* notice = nullptr;
};

// The operator's context: the recovery dialogue and the status notice.
LinkContext LinkOf(Session& session);

// The caller's policy, with the one thing every policy needs on the line:
// whatever failed there, its next reopen opens the device afresh rather
// than trusting the port that failed. The one place that rule is kept: every
// step on the receiver's line runs through it.
class LineFailures : public FailureHandler {
 public:
  LineFailures(ReceiverLink& link, FailureHandler& policy) : link_(link), policy_(policy) {}
  AfterFailure Handle(const DeviceError& error, StepKind step) override;

 private:
  ReceiverLink& link_;
  FailureHandler& policy_;
};

// A step on the receiver's line under the caller's policy.
template <typename Step>
bool Retrying(const LinkContext& context, StepKind kind, Step&& step) {
  LineFailures failures(context.station.link, context.failures);
  return Retrying(failures, kind, std::forward<Step>(step));
}

}  // namespace civ
