#include "recovery/disk_error_recovery.h"
#include "link/link_context.h"

#include <optional>
#include <string>

#include "link/receiver_link.h"
#include "link/request_status.h"
#include "model/session.h"
#include "platform/device_error.h"
#include "recovery/recovery_prompt.h"
#include "recovery/where_looked_for.h"
#include "screen/line_input.h"
#include "screen/sounds.h"
#include "screen/text_window.h"

namespace civ {
namespace {

bool AsksForAFileName(ErrorCode code) {
  return code == ErrorCode::FileNotFound || code == ErrorCode::BadFileName;
}

// What failed, on the last row of the text area, so the prompt keeps its
// place on the first: the file and where it was looked for, or the port and
// its device.
void ShowWhatFailed(TextAdapter& screen, const std::string& line) {
  if (line.empty()) return;
  const int row = screen.cursorRow();
  WriteAt(screen, screen.windowBottom(), 1, std::string_view(line).substr(0, kScreenColumns - 1));
  screen.Locate(row, 1);
}

// Said for the failures whose prompt alone leaves the operator guessing: a
// file not found, a screen image that is not one (its prompt is a bare
// error number), and a port not ready.
std::string WhatFailed(const DeviceError& error, StepKind step) {
  if (error.subject().empty()) return {};
  const bool fileStep = step == StepKind::File || step == StepKind::ScreenImage;
  if (fileStep && AsksForAFileName(error.code())) return LookedFor(error.subject());
  if (step == StepKind::ScreenImage && !error.detail().empty())
    return error.subject() + ": " + error.detail();
  const ErrorCode code = error.code();
  const bool notReady = code == ErrorCode::DeviceTimeout || code == ErrorCode::DeviceFault ||
                        code == ErrorCode::OutOfPaper;
  if (!fileStep && notReady) return error.subject();
  return {};
}

// Writes the prompt at the cursor and reads the answer; nullopt when the
// operator pressed ESC first.
std::optional<std::string> AskToGoOn(Platform& platform, const RecoveryPrompt& prompt) {
  TextAdapter& screen = platform.screen();
  for (std::size_t line = 0; line < prompt.lines.size(); ++line) {
    if (line > 0) screen.NewLine();
    screen.WriteGlyphs(prompt.lines[line]);
  }
  if (prompt.question) screen.WriteGlyphs("? ");
  return ReadLineUnlessEscaped(platform, AnswerForm::Window);
}

}  // namespace

AfterFailure DiskErrorRecovery::Handle(const DeviceError& error, StepKind step) {
  return Recover(error, step, nullptr);
}

AfterFailure DiskErrorRecovery::HandleNamed(const DeviceError& error, StepKind step,
                                            std::string& fileName) {
  return Recover(error, step, &fileName);
}

AfterFailure DiskErrorRecovery::Recover(const DeviceError& error, StepKind step,
                                        std::string* fileName) {
  Platform& platform = session_.platform;
  ClearTextWindow(platform.screen());
  ErrorBuzz(platform);
  const auto* changed = dynamic_cast<const DeviceChangedError*>(&error);
  const auto prompt = changed != nullptr ? std::optional(ChangedDevicePrompt(*changed))
                                         : RecoveryPromptFor(error.code());
  if (!prompt) {
    // The terminal link ends on its own when its step is given up.
    if (step == StepKind::TerminalPort) return AfterFailure::GiveUp;
    return GiveUpWithStatusRequest();
  }
  ShowWhatFailed(platform.screen(), WhatFailed(error, step));
  if (const auto answer = AskToGoOn(platform, *prompt)) {
    // Only a step that reads a file by name can take the typed one; for the
    // others the answer means "look again".
    if (fileName != nullptr && AsksForAFileName(error.code()) && !answer->empty())
      *fileName = *answer;
    if (step == StepKind::PortOpen || step == StepKind::PortTransfer)
      session_.station.link.LookAgainAtPortName(platform);
    return AfterFailure::TryAgain;
  }
  switch (step) {
    case StepKind::ScreenImage:
      throw error;
    case StepKind::PortTransfer:
      return GiveUpWithStatusRequest();
    case StepKind::PortOpen:
      // A status request would only repeat the open just given up.
    case StepKind::TerminalPort:
    case StepKind::File:
      return AfterFailure::GiveUp;
  }
  return AfterFailure::GiveUp;
}

AfterFailure DiskErrorRecovery::GiveUpWithStatusRequest() {
  if (requestingStatus_) return AfterFailure::GiveUp;
  requestingStatus_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{requestingStatus_};
  RequestStatus(LinkOf(session_));
  return AfterFailure::GiveUp;
}

}  // namespace civ
