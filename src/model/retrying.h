#pragma once

#include "model/failure_handler.h"
#include "model/session.h"
#include "platform/device_error.h"

namespace civ {

// Runs one file or port step (an open, a frame, the gathering of a reply,
// one screen image, a save). A DeviceError from it goes to the caller's
// failure policy, which has the step run again or given up; with none the
// error goes on to the caller. True when the step completed, false when it
// was given up. Only DeviceError is caught: the end of the program (a
// signal, a lost terminal) never becomes a question on the screen.
template <typename Step>
bool Retrying(FailureHandler* policy, StepKind kind, Step&& step) {
  for (;;) {
    try {
      step();
      return true;
    } catch (const DeviceError& error) {
      if (policy == nullptr) throw;
      if (policy->Handle(error, kind) == AfterFailure::GiveUp) return false;
    }
  }
}

// The operator's steps: the recovery the start-up installed.
template <typename Step>
bool Retrying(Session& session, StepKind kind, Step&& step) {
  return Retrying(session.failureHandler, kind, std::forward<Step>(step));
}

}  // namespace civ
