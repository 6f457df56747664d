/*
 * Asks for one key and, on Y, leaves a request in session.loopRequest instead of ending the
 * program itself.
 */
#include "settings/confirm_exit.h"

#include "link/session.h"
#include "platform/wait.h"
#include "screen/screens.h"

namespace civ {

void ConfirmExit(Session& session) {
  TextAdapter& screen = session.screen();
  ClearTextWindow(screen);
  screen.NewLine();
  screen.WriteGlyphs("ARE YOU SURE (Y/N) ?");
  screen.NewLine();
  if (keys::UpperCase(WaitForKey(session.platform)) != 'Y') {
    ClearTextWindow(screen);
    return;
  }
  // Without this reset the clear would blank only the text window.
  screen.ResetTextWindow();
  screen.ClearWindow();
  SetNormalColours(screen);
  screen.SetBorder(kBlack);
  screen.ClearWindow();
  session.loopRequest = LoopRequest::Exit;
}

}  // namespace civ
