#include "settings/confirm_exit.h"

#include <cctype>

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
  const Key key = WaitForKey(session.platform);
  if (!(key.size() == 1 && std::toupper(static_cast<unsigned char>(key[0])) == 'Y')) {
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
