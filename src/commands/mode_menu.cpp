#include "commands/mode_menu.h"

#include <cctype>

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
    // Extended keys are two characters and so never match a mode key.
    if (key.size() != 1) continue;
    if (key[0] == keys::kEnter && enter == MenuEnter::Leaves) return nullptr;
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
    if (const ModeCode* mode = ModeByKey(upper)) return mode;
  }
}

}  // namespace civ
