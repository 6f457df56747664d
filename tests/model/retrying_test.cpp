/*
 * Checks what Retrying and RetryingByName do when a step throws a DeviceError. The session's
 * failure handler decides: Rethrow lets the exception go on, TryAgain runs the step again from its
 * start, and GiveUp makes Retrying return false. The first test keeps the fixture's Rethrow, and
 * the others put a ScriptedHandler into the session before they call Retrying.
 */
#include "model/retrying.h"

#include <gtest/gtest.h>

#include <vector>

#include "link/station.h"
#include "model/settings.h"
#include "model/station_directory.h"
#include "support/harness.h"

namespace civ {
namespace {

// Says the same thing to every failure and keeps what it was shown.
class ScriptedHandler : public FailureHandler {
 public:
  explicit ScriptedHandler(std::vector<AfterFailure> answers) : answers_(std::move(answers)) {}
  AfterFailure Handle(const DeviceError& error, StepKind step) override {
    seen.push_back(error.code());
    steps.push_back(step);
    // Answers are used in order and the last one repeats, so a single TryAgain serves any number
    // of failures. The list must not be empty, or at() throws.
    const AfterFailure answer = answers_.at(next_);
    next_ = std::min(next_ + 1, answers_.size() - 1);
    return answer;
  }
  std::vector<ErrorCode> seen;
  std::vector<StepKind> steps;

 private:
  std::vector<AfterFailure> answers_;
  std::size_t next_ = 0;
};

// Has no tie to DeviceError, so it stands for an exception that is not a device failure.
struct EndOfProgram {};

class RetryingTest : public ::testing::Test {
 protected:
  test::Harness machine;  // never started: only its platform is used
  Settings settings;
  Station station{machine.platform(), R7000Profile(), Station::Hearing::Nothing};  // never opened
  StationDirectory directory;
  Rethrow rethrow;
  // Declared last because members are built in order and the session is handed the ones above.
  Session session{machine.platform(), settings, station, directory, &rethrow};
};

// Before the start-up installs the recovery: the error goes on as thrown,
// a changed device still one, so that its report names the change.
TEST_F(RetryingTest, RethrowLetsTheFailureGoOnToTheCallerWithItsOwnType) {
  int runs = 0;
  EXPECT_THROW(Retrying(session, StepKind::File,
                        [&] {
                          ++runs;
                          throw DeviceError(ErrorCode::FileNotFound, "R7000.PIF");
                        }),
               DeviceError);
  EXPECT_EQ(runs, 1);
  EXPECT_THROW(Retrying(session, StepKind::PortOpen,
                        [] { throw DeviceChangedError("COM1", "/dev/ttyUSB1"); }),
               DeviceChangedError);
  std::string name = "R7000.SCR";
  EXPECT_THROW(RetryingByName(session, StepKind::ScreenImage, name,
                              [](const std::string& file) {
                                throw DeviceError(ErrorCode::FileNotFound, file);
                              }),
               DeviceError);
}

TEST_F(RetryingTest, TryAgainRunsTheStepFromItsStartUntilItCompletes) {
  ScriptedHandler handler({AfterFailure::TryAgain});
  session.failureHandler = &handler;
  int runs = 0;
  const bool completed = Retrying(session, StepKind::File, [&] {
    // Run 1 fails with DiskFull, run 2 with DiskNotReady, and run 3 completes, so the handler sees
    // two errors in that order.
    if (++runs < 3)
      throw DeviceError(runs == 1 ? ErrorCode::DiskFull : ErrorCode::DiskNotReady, "F");
  });
  EXPECT_TRUE(completed);
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(handler.seen, (std::vector{ErrorCode::DiskFull, ErrorCode::DiskNotReady}));
  EXPECT_EQ(handler.steps, (std::vector{StepKind::File, StepKind::File}));
}

TEST_F(RetryingTest, GiveUpLeavesTheStepAndTellsTheCaller) {
  ScriptedHandler handler({AfterFailure::GiveUp});
  session.failureHandler = &handler;
  int runs = 0;
  EXPECT_FALSE(Retrying(session, StepKind::File, [&] {
    ++runs;
    throw DeviceError(ErrorCode::DeviceIoError, "COM1");
  }));
  EXPECT_EQ(runs, 1);
}

TEST_F(RetryingTest, OnlyDeviceErrorsReachTheHandler) {
  ScriptedHandler handler({AfterFailure::TryAgain});
  session.failureHandler = &handler;
  // The handler would answer TryAgain, and this step throws on each run, so asking it would never
  // end.
  EXPECT_THROW(Retrying(session, StepKind::File, [] { throw EndOfProgram{}; }), EndOfProgram);
  EXPECT_TRUE(handler.seen.empty());
}

}  // namespace
}  // namespace civ
