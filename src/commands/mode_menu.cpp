#include "commands/mode_menu.h"

#include "link/mode_lookup.h"
#include "screen/prompts.h"
#include "screen/text_window.h"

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
  std::string accepted = enter == MenuEnter::Leaves ? std::string(1, keys::kEnter) : "";
  for (const ModeCode& mode : ModeCodes()) accepted += mode.key;
  return ModeByKey(WaitForOneOf(platform, accepted));
}

}  // namespace civ
