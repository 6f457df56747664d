#include "recovery/disk_error_recovery.h"

#include "link/receiver_link.h"
#include "link/request_status.h"
#include "model/session.h"
#include "platform/device_error.h"
#include "recovery/recovery_prompt.h"
#include "screen/line_input.h"
#include "screen/sounds.h"
#include "screen/text_window.h"

namespace civ {
namespace {

// Writes the prompt at the cursor and reads the answer; false when the
// operator pressed ESC first.
bool AskToGoOn(Platform& platform, const RecoveryPrompt& prompt) {
  TextAdapter& screen = platform.screen();
  for (std::size_t line = 0; line < prompt.lines.size(); ++line) {
    if (line > 0) screen.NewLine();
    screen.WriteGlyphs(prompt.lines[line]);
  }
  if (prompt.question) screen.WriteGlyphs("? ");
  // The answer itself is not examined: every file has a fixed name, so a
  // "new file name" can only mean "look again".
  return ReadLineUnlessEscaped(platform, AnswerForm::Window).has_value();
}

}  // namespace

AfterFailure DiskErrorRecovery::Handle(const DeviceError& error, StepKind step) {
  Platform& platform = session_.platform;
  ClearTextWindow(platform.screen());
  ErrorBuzz(platform);
  // Whatever failed on the receiver link, its next reopen opens the device
  // afresh rather than trusting the port that failed.
  if (step == StepKind::PortTransfer || step == StepKind::PortOpen) session_.link.MarkFailed();
  const auto* changed = dynamic_cast<const DeviceChangedError*>(&error);
  const auto prompt = changed != nullptr ? std::optional(ChangedDevicePrompt(*changed))
                                         : RecoveryPromptFor(error.code());
  if (!prompt) {
    // The terminal link ends on its own when its step is given up.
    if (step == StepKind::TerminalPort) return AfterFailure::GiveUp;
    return GiveUpWithStatusRequest();
  }
  if (AskToGoOn(platform, *prompt)) return AfterFailure::TryAgain;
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
  RequestStatus(session_);
  return AfterFailure::GiveUp;
}

}  // namespace civ
