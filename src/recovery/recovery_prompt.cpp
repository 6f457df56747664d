/*
 * Chooses the words shown to the operator after a failure. A table is searched for the error code,
 * and a code it does not hold gets a numbered prompt instead. A port that now leads to another
 * device is worded apart, from what the error itself carries and not from its code.
 */
#include "recovery/recovery_prompt.h"

#include <algorithm>
#include <initializer_list>

#include "model/number_text.h"

namespace civ {
namespace {

struct WordedFailure {
  std::initializer_list<ErrorCode> codes;
  const char* text;
  bool question;
};

// The failures an operator can put right, each in the words that say what
// to do. The two file-name prompts take an answer and so end with "? ".
const WordedFailure kWorded[] = {
    {{ErrorCode::DeviceTimeout, ErrorCode::DeviceFault, ErrorCode::OutOfPaper},
     "Device not ready. Fix and press ENTER",
     false},
    {{ErrorCode::FileNotFound}, "File not found. New file name:", true},
    {{ErrorCode::DiskFull, ErrorCode::TooManyFiles}, "Disk full. Replace and press ENTER", false},
    {{ErrorCode::BadFileName}, "Bad file name. New file name", true},
    {{ErrorCode::PermissionDenied}, "Disk write protected. Change and press ENTER", false},
    {{ErrorCode::DiskNotReady}, "Disk not ready. Fix and press ENTER", false},
    {{ErrorCode::DiskMediaError}, "Bad Disk. Replace and press ENTER", false},
};

}  // namespace

std::optional<RecoveryPrompt> RecoveryPromptFor(ErrorCode code) {
  // Tested ahead of the table, since the numbered prompt at the end would otherwise be given for
  // this code too.
  if (code == ErrorCode::DeviceIoError) return std::nullopt;
  for (const WordedFailure& worded : kWorded) {
    if (std::find(worded.codes.begin(), worded.codes.end(), code) != worded.codes.end())
      return RecoveryPrompt{{worded.text}, worded.question};
  }
  // A code without words of its own still stops for the operator, with its number on the first
  // line.
  return RecoveryPrompt{
      {"ERROR # " + PrintedNumber(static_cast<float>(code)), "HIT ENTER TO RESUME"}, true};
}

RecoveryPrompt ChangedDevicePrompt(const DeviceChangedError& error) {
  return RecoveryPrompt{
      {error.subject() + " is another device now:", error.change(), "Fix and press ENTER"}, false};
}

}  // namespace civ
