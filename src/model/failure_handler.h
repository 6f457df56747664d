#pragma once

#include <optional>
#include <string>

#include "platform/device_error.h"

namespace civ {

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

// A failure policy: what becomes of a failed step, chosen by whoever runs
// it, and never absent. The operator's is the recovery dialogue (recovery/),
// installed once the start-up has come so far that the operator can be
// asked (Rethrow until then); a network client's is ErrorAsValue; a
// headless memory job's is Rethrow.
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

// The policy of a step run for a network client or a headless job: no
// prompt and no screen; the step is given up and its error kept as a value,
// for the caller to answer with or to exit by. The first error counts.
class ErrorAsValue : public FailureHandler {
 public:
  AfterFailure Handle(const DeviceError& error, StepKind) override {
    if (!error_) error_ = error.code();
    return AfterFailure::GiveUp;
  }
  const std::optional<ErrorCode>& error() const { return error_; }
  void Reset() { error_.reset(); }

 private:
  std::optional<ErrorCode> error_;
};

// The policy of a step whose failure ends its caller: the error goes on as
// it was thrown, and the caller ends with its report. Handle is called from
// within the catch of the step's error, which it throws again with its own
// type.
class Rethrow : public FailureHandler {
 public:
  AfterFailure Handle(const DeviceError&, StepKind) override { throw; }
};

}  // namespace civ
