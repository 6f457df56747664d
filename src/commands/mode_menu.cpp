#include "commands/mode_menu.h"

#include "link/mode_code.h"
#include "platform/wait.h"
#include "screen/screens.h"

namespace civ {
namespace {

void DrawMenu(TextAdapter& screen) {
  ClearTextWindow(screen);
  WriteAt(screen, 20, 1, "    (A)M         FM(n)");
  WriteAt(screen, 22, 1, "    (F)M         (S)SB");
  WriteAt(screen, 24, 1, "       SELECTION-?");
  screen.Locate(kMessageRow, 1);
}

}  // namespace

const ModeCode* ModeMenu(Platform& platform, MenuEnter enter) {
  DrawMenu(platform.screen());
  for (;;) {
    const Key key = WaitForKey(platform);
    if (keys::Is(key, keys::kEnter) && enter == MenuEnter::Leaves) return nullptr;
    if (const ModeCode* mode = ModeByKey(keys::UpperCase(key))) return mode;
  }
}

}  // namespace civ
