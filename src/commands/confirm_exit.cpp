/*
 * Asks before leaving: any key but Y clears the text window and returns, while Y blanks the whole
 * screen and records the exit in the session for its loop.
 */
#include "commands/command_handlers.h"
#include "model/session.h"
#include "screen/prompts.h"
#include "screen/text_window.h"

namespace civ {

void ConfirmExit(Session& session) {
  TextAdapter& screen = session.screen();
  ClearTextWindow(screen);
  screen.NewLine();
  screen.WriteGlyphs("ARE YOU SURE (Y/N) ?");
  screen.NewLine();
  if (WaitForAnyKey(session.platform) != 'Y') {
    ClearTextWindow(screen);
    return;
  }
  screen.ResetTextWindow();
  screen.ClearWindow();
  SetNormalColours(screen);
  screen.SetBorder(kBlack);
  screen.ClearWindow();
  session.loopRequest = LoopRequest::Exit;
}

}  // namespace civ
