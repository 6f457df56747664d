#pragma once

namespace civ {

class DeviceError;

// What becomes of a file or port step that failed.
enum class AfterFailure {
  TryAgain,  // run the step again from its start, with the same values
  GiveUp,    // the step counts as done; the caller carries on after it
};

// The program-wide failure handler. Installed once the start-up has come so
// far that the operator can be asked, it tells the failure on the screen and
// decides how to go on; it may also let the error go on to the caller.
class FailureHandler {
 public:
  virtual ~FailureHandler() = default;
  virtual AfterFailure Handle(const DeviceError& error) = 0;
};

}  // namespace civ
