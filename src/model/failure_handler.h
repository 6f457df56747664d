#pragma once

#include <string>

namespace civ {

class DeviceError;

// The kinds of step a failure can stop, as far as what may become of it
// differs.
enum class StepKind {
  PortOpen,      // opening the receiver link
  PortTransfer,  // one frame sent, or one reply gathered, on the receiver link
  TerminalPort,  // a step of the terminal link on the second port
  File,          // reading or saving one of the program's files
  ScreenImage,   // loading one screen image
};

// What becomes of a file or port step that failed.
enum class AfterFailure {
  TryAgain,  // run the step again from its start, with the same values
  GiveUp,    // the step counts as done; the caller carries on after it
};

// The program-wide failure handler. Installed once the start-up has come so
// far that the operator can be asked, it tells the failure on the screen and
// decides how to go on; it may also let the error go on to the caller, which
// then ends the program with its report.
class FailureHandler {
 public:
  virtual ~FailureHandler() = default;
  virtual AfterFailure Handle(const DeviceError& error, StepKind step) = 0;
  // For a step that reads a file by name: the handler may put another name
  // in `fileName` for the next try (what the operator typed at a "New file
  // name" prompt).
  virtual AfterFailure HandleNamed(const DeviceError& error, StepKind step, std::string& fileName) {
    (void)fileName;
    return Handle(error, step);
  }
};

}  // namespace civ
