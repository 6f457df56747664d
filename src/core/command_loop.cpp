#include "core/command_loop.h"

#include "core/command_table.h"
#include "model/controller_state.h"
#include "model/session.h"
#include "platform/wait.h"
#include "screen/sounds.h"
#include "screen/status_panel.h"
#include "screen/text_window.h"

namespace civ {
namespace {

// The loop sleeps until the shown second changes or a key comes, so the
// clock on row 19 stays current without spending the machine's time.
Micros NextSecondChange(Platform& platform) {
  const LocalDateTime now = platform.clock.LocalNow();
  return platform.clock.Now() + (kMicrosPerSecond - now.microsecond);
}

// Row 21 is empty between commands: the status panel has rows 19 and 25.
constexpr int kNoticeRow = 21;

void ShowCommandNotice(Session& session) {
  std::string& notice = session.state.commandNotice;
  if (notice.empty()) return;
  WriteAt(session.screen(), kNoticeRow, 1, notice);
  notice.clear();
}

// What row 25 was last drawn from. A value the receiver volunteered while
// the loop waits may be shorter than the text it replaces, so the row is
// cleared before a changed status is drawn over it.
struct DrawnStatus {
  std::optional<Micros> frequencyAt;
  std::optional<Micros> modeAt;
  bool operator==(const DrawnStatus&) const = default;
};

DrawnStatus DrawnFrom(const ReceiverStatus& status) {
  DrawnStatus drawn;
  if (status.frequency) drawn.frequencyAt = status.frequency->at;
  if (status.mode) drawn.modeAt = status.mode->at;
  return drawn;
}

}  // namespace

void CommandLoop(Session& session) {
  Platform& platform = session.platform;
  for (;;) {
    ClearTextWindow(session.screen());
    ShowCommandNotice(session);
    DrawnStatus drawn = DrawnFrom(session.state.status);
    std::optional<Key> key;
    for (;;) {
      key = PollKey(platform);
      if (const DrawnStatus now = DrawnFrom(session.state.status); now != drawn) {
        ClearMessageLine(session.screen());
        drawn = now;
      }
      RefreshStatusPanel(platform, session.state);
      if (key) break;
      WaitUntil(platform, NextSecondChange(platform));
    }
    const auto command = FindCommand(*key);
    if (!command) continue;
    KeyClick(platform, session.settings);
    command->handler(session);
    if (session.loopRequest != LoopRequest::None) return;
  }
}

}  // namespace civ
