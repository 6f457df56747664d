#include "core/command_loop.h"

#include "core/command_table.h"
#include "link/station.h"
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

// What row 25 was last drawn from. A value that changes while the loop
// waits (the receiver's own, a network client's) may be shorter than the
// text it replaces, so the row is cleared before a changed status is drawn
// over it.
struct DrawnStatus {
  std::optional<Micros> frequencyAt;
  std::optional<Micros> modeAt;
  int selectedChannel = 0;
  bool operator==(const DrawnStatus&) const = default;
};

DrawnStatus DrawnFrom(const ReceiverStatus& status) {
  DrawnStatus drawn;
  if (status.frequency) drawn.frequencyAt = status.frequency->at;
  if (status.mode) drawn.modeAt = status.mode->at;
  drawn.selectedChannel = status.selectedChannel;
  return drawn;
}

}  // namespace

void CommandLoop(Session& session) {
  Platform& platform = session.platform;
  for (;;) {
    ClearTextWindow(session.screen());
    DrawnStatus drawn = DrawnFrom(session.station.state.status);
    std::optional<Key> key;
    for (;;) {
      key = PollKey(platform);
      if (const DrawnStatus now = DrawnFrom(session.station.state.status); now != drawn) {
        ClearMessageLine(session.screen());
        drawn = now;
      }
      RefreshStatusPanel(platform, session.station.state);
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
