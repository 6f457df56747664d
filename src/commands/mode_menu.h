#pragma once

#include "platform/platform.h"

namespace civ {

struct ModeCode;

// What ENTER does at the mode menu.
enum class MenuEnter {
  Leaves,   // the menu returns without a mode: "no change"
  Ignored,  // only a mode key leaves the menu
};

// Shows the four modes in the text window and waits, without echo, for one
// of their keys (either case); other keys are ignored without a sound.
// Returns the chosen mode, or nullptr when ENTER leaves.
const ModeCode* ModeMenu(Platform& platform, MenuEnter enter);

}  // namespace civ
