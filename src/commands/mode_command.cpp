#include "commands/command_handlers.h"
#include "commands/mode_menu.h"
#include "link/link_context.h"
#include "link/receiver_profile.h"
#include "link/set_mode.h"
#include "model/controller_state.h"
#include "model/session.h"
#include "screen/sounds.h"

namespace civ {

void ModeCommand(Session& session) {
  const ModeCode* mode =
      ModeMenu(session.platform, session.station.link.profile(), MenuEnter::Leaves);
  if (!mode) return;
  KeyClick(session.platform, session.settings);
  // Set once the frame is out and before the read-back, so that with status
  // checking disabled (or a receiver that answers nothing) the panel shows
  // the mode chosen, and a frame the link gave up shows nothing new.
  SetMode(LinkOf(session), *mode, ShowSentMode::Always, mode->screenText);
}

}  // namespace civ
