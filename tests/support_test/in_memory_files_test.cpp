/*
 * Checks the in-memory file store that stands in for the disk: whole-file reads and replacements,
 * failures injected by file name and direction, and the log of accesses. Put sets up a file
 * directly, while ReadWhole and ReplaceWhole are the accesses that can fail and are logged and
 * counted. Tests that inject a failure do so before the access it is meant to hit, since each
 * access uses up one of a limited count.
 */
#include "support/in_memory_files.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/virtual_clock.h"

namespace civ::test {
namespace {

// Runs the action and returns the code of the DeviceError it throws. If nothing is thrown, the
// test is marked as failed and a code that no test here expects is returned, so the caller's
// comparison fails as well.
ErrorCode CodeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const DeviceError& error) {
    return error.code();
  }
  ADD_FAILURE() << "no DeviceError";
  return ErrorCode::IllegalFunctionCall;
}

TEST(InMemoryFilesTest, AMissingFileIsFileNotFoundNamingIt) {
  InMemoryFiles files;
  try {
    files.ReadWhole("R7000.DIR");
    FAIL() << "read a missing file";
  } catch (const DeviceError& error) {
    EXPECT_EQ(error.code(), ErrorCode::FileNotFound);
    EXPECT_EQ(error.subject(), "R7000.DIR");
  }
}

TEST(InMemoryFilesTest, AFailedWriteKeepsTheOldBytesUntilTheFailuresRunOut) {
  InMemoryFiles files;
  files.Put("R7000.PIF", "old");
  files.FailWrites("R7000.PIF", ErrorCode::DiskFull, 2);
  EXPECT_EQ(CodeOf([&] { files.ReplaceWhole("R7000.PIF", "new"); }), ErrorCode::DiskFull);
  EXPECT_EQ(files.Get("R7000.PIF"), "old");
  EXPECT_EQ(CodeOf([&] { files.ReplaceWhole("R7000.PIF", "new"); }), ErrorCode::DiskFull);
  files.ReplaceWhole("R7000.PIF", "new");
  EXPECT_EQ(files.Get("R7000.PIF"), "new");
  // Both failed attempts count as writes, and the Put that set up the file does not.
  EXPECT_EQ(files.WriteCount("R7000.PIF"), 3);
}

TEST(InMemoryFilesTest, AFailedFirstWriteCreatesNothing) {
  InMemoryFiles files;
  files.FailWrites("R7000.DIR", ErrorCode::PermissionDenied);
  EXPECT_EQ(CodeOf([&] { files.ReplaceWhole("R7000.DIR", " 0 \r\n"); }),
            ErrorCode::PermissionDenied);
  EXPECT_FALSE(files.Exists("R7000.DIR"));
}

TEST(InMemoryFilesTest, InjectedReadFailuresComeFirstAndCanLastForEver) {
  InMemoryFiles files;
  files.Put("SC2M7000.SCR", "image");
  // kEveryTime keeps the failure in force however often the file is read, until ClearFailures
  // removes it.
  files.FailReads("SC2M7000.SCR", ErrorCode::DiskNotReady, kEveryTime);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(CodeOf([&] { files.ReadWhole("SC2M7000.SCR"); }), ErrorCode::DiskNotReady);
  files.ClearFailures();
  EXPECT_EQ(files.ReadWhole("SC2M7000.SCR"), "image");
  // Other names and the other direction are untouched by a failure.
  files.FailReads("A", ErrorCode::DiskNotReady);
  // A read failure is still pending for this name, yet writing it succeeds.
  EXPECT_NO_THROW(files.ReplaceWhole("A", "a"));
}

TEST(InMemoryFilesTest, EveryAccessIsLoggedWithItsTime) {
  VirtualClock clock;
  InMemoryFiles files(&clock);
  files.Put("R7000.PIF", "x");
  files.ReadWhole("R7000.PIF");
  clock.AdvanceTo(700);
  files.FailWrites("R7000.PIF", ErrorCode::DiskFull);
  EXPECT_THROW(files.ReplaceWhole("R7000.PIF", "y"), DeviceError);
  EXPECT_THROW(files.ReadWhole("NONE"), DeviceError);

  using Kind = InMemoryFiles::Access::Kind;
  const auto& log = files.accesses();
  // Three entries: the read, the failed write and the failed read. Put is no access and leaves
  // none.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].at, 0);
  EXPECT_EQ(log[0].kind, Kind::Read);
  EXPECT_EQ(log[0].failure, std::nullopt);
  EXPECT_EQ(log[1].at, 700);
  EXPECT_EQ(log[1].kind, Kind::Write);
  EXPECT_EQ(log[1].failure, ErrorCode::DiskFull);
  // The log keeps the bytes the failed write tried to store, though the file does not take them.
  EXPECT_EQ(log[1].bytes, "y");
  EXPECT_EQ(log[2].name, "NONE");
  EXPECT_EQ(log[2].failure, ErrorCode::FileNotFound);
  EXPECT_EQ(files.ReadCount("R7000.PIF"), 1);
}

}  // namespace
}  // namespace civ::test
