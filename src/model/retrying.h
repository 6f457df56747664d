#pragma once

#include <string>

#include "model/failure_handler.h"
#include "model/session.h"
#include "platform/device_error.h"

namespace civ {

// Runs one file or port step (an open, a frame, the gathering of a reply,
// one screen image, a save). A DeviceError from it goes to the caller's
// failure policy, which has the step run again or given up, or throws it on
// (Rethrow). True when the step completed, false when it was given up. Only DeviceError is caught:
// the end of the program (a signal, a lost terminal) never becomes a question on the screen.
template <typename Step>
bool Retrying(FailureHandler& policy, StepKind kind, Step&& step) {
  for (;;) {
    try {
      step();
      return true;
    } catch (const DeviceError& error) {
      if (policy.Handle(error, kind) == AfterFailure::GiveUp) return false;
    }
  }
}

// The operator's steps: the recovery once the start-up has installed it. A
// step on the receiver's line goes through its LinkContext instead
// (link/link_context.h), which knows what a failure there means for the port.
template <typename Step>
bool Retrying(Session& session, StepKind kind, Step&& step) {
  return Retrying(*session.failureHandler, kind, std::forward<Step>(step));
}

// As Retrying, for a step that reads the file `name`: the step is given the
// name to read, which the handler may have replaced before a retry.
template <typename Step>
bool RetryingByName(Session& session, StepKind kind, std::string name, Step&& step) {
  for (;;) {
    try {
      step(name);
      return true;
    } catch (const DeviceError& error) {
      if (session.failureHandler->HandleNamed(error, kind, name) == AfterFailure::GiveUp)
        return false;
    }
  }
}

}  // namespace civ
