#pragma once

#include "platform/platform.h"

namespace civ {

struct ModeCode;
struct ReceiverProfile;

// What ENTER does at the mode menu.
enum class MenuEnter {
  Leaves,   // the menu returns without a mode: "no change"
  Ignored,  // only a mode key leaves the menu
};

// Shows the profile's modes in the text window, two to a column, and waits,
// without echo, for one of their keys (either case); other keys are ignored
// without a sound. Returns the chosen mode, or nullptr when ENTER leaves.
const ModeCode* ModeMenu(Platform& platform, const ReceiverProfile& profile, MenuEnter enter);

}  // namespace civ
