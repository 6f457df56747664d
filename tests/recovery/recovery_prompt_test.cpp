/*
 * Pins the table that turns an error code into the lines of a recovery message and a flag for a
 * question mark. Codes with words of their own are checked against the exact text, and the rest
 * against a two-line message built from the error number. The one code that gives no prompt has a
 * test of its own.
 */
#include "recovery/recovery_prompt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace civ {
namespace {

struct PromptCase {
  ErrorCode code;
  std::vector<std::string> lines;
  // True when a question mark belongs after the last line; the mark is not part of `lines`.
  bool question;
};

TEST(RecoveryPromptTest, EachCodeHasItsWordsAndOnlyTheFileNamePromptsAskWithAQuestionMark) {
  const std::string deviceNotReady = "Device not ready. Fix and press ENTER";
  const std::string diskFull = "Disk full. Replace and press ENTER";
  const PromptCase cases[] = {
      {ErrorCode::DeviceTimeout, {deviceNotReady}, false},
      {ErrorCode::DeviceFault, {deviceNotReady}, false},
      {ErrorCode::OutOfPaper, {deviceNotReady}, false},
      {ErrorCode::FileNotFound, {"File not found. New file name:"}, true},
      {ErrorCode::DiskFull, {diskFull}, false},
      {ErrorCode::TooManyFiles, {diskFull}, false},
      {ErrorCode::BadFileName, {"Bad file name. New file name"}, true},
      {ErrorCode::PermissionDenied, {"Disk write protected. Change and press ENTER"}, false},
      {ErrorCode::DiskNotReady, {"Disk not ready. Fix and press ENTER"}, false},
      {ErrorCode::DiskMediaError, {"Bad Disk. Replace and press ENTER"}, false},
      // Every other code: its number between blanks, and the question mark
      // after the second line only.
      {ErrorCode::InputPastEndOfFile, {"ERROR #  62 ", "HIT ENTER TO RESUME"}, true},
      {ErrorCode::IllegalFunctionCall, {"ERROR #  5 ", "HIT ENTER TO RESUME"}, true},
      {ErrorCode::DeviceUnavailable, {"ERROR #  68 ", "HIT ENTER TO RESUME"}, true},
      {ErrorCode::PathNotFound, {"ERROR #  76 ", "HIT ENTER TO RESUME"}, true},
  };
  for (const PromptCase& c : cases) {
    const auto prompt = RecoveryPromptFor(c.code);
    // Must be an ASSERT: the two checks below dereference the optional, so a code without a prompt
    // has to end the test here.
    ASSERT_TRUE(prompt.has_value()) << static_cast<int>(c.code);
    EXPECT_EQ(prompt->lines, c.lines) << static_cast<int>(c.code);
    EXPECT_EQ(prompt->question, c.question) << static_cast<int>(c.code);
  }
}

TEST(RecoveryPromptTest, DeviceInputOutputErrorIsNotTold) {
  // An empty optional is the answer for "say nothing", so callers have to test the result before
  // reading its lines.
  EXPECT_EQ(RecoveryPromptFor(ErrorCode::DeviceIoError), std::nullopt);
}

}  // namespace
}  // namespace civ
