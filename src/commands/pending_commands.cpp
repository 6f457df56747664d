#include "commands/command_handlers.h"
#include "model/session.h"
#include "platform/wait.h"
#include "screen/text_window.h"

namespace civ {
namespace {

// Commands whose keys are listed on the main screen but that this version
// does not have yet say so instead of doing nothing.
void NotAvailable(Session& session) {
  TextAdapter& screen = session.screen();
  ClearTextWindow(screen);
  screen.NewLine();
  screen.WriteGlyphs("THIS COMMAND IS NOT AVAILABLE IN THIS VERSION");
  Pause(session.platform, 1.5);
}

}  // namespace

void DirectoryCommand(Session& session) {
  NotAvailable(session);
}

}  // namespace civ
