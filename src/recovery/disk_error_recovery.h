#pragma once

#include "model/failure_handler.h"

namespace civ {

struct Session;

// The one failure handler once the start-up has installed it. It clears the
// text area in force, sounds the error buzz and, for a failure the operator
// can put right, says what to do and waits for ENTER; then the step is tried
// again, as often as it takes. A device I/O error on the receiver link is
// not told: the step is given up and the receiver's status asked for anew.
//
// ESC as the first key of the answer gives the step up instead, so that a
// failure no retry can cure never traps the operator: a screen image then
// ends the program with its report, an open of the link leaves it closed
// (the next frame tries again), a frame or a reply is given up like a device
// I/O error, and a file step returns to its caller, which keeps what it had
// in memory.
class DiskErrorRecovery : public FailureHandler {
 public:
  explicit DiskErrorRecovery(Session& session) : session_(session) {}

  AfterFailure Handle(const DeviceError& error, StepKind step) override;
  // A name typed at "File not found. New file name:" or "Bad file name. New
  // file name" is read instead on the retry; an empty answer looks for the
  // same name again.
  AfterFailure HandleNamed(const DeviceError& error, StepKind step, std::string& fileName) override;

 private:
  AfterFailure Recover(const DeviceError& error, StepKind step, std::string* fileName);
  AfterFailure GiveUpWithStatusRequest();

  Session& session_;
  // Set while this recovery's own status request runs: a port failure within
  // it gives up without asking again, so failures cannot nest without end.
  bool requestingStatus_ = false;
};

}  // namespace civ
