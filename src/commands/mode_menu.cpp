/*
 * Draws the profile's modes as a two-row menu and turns one keypress into a mode. The labels, the
 * accepted keys and the final lookup all come from the same profile, so they stay in step.
 */
#include "commands/mode_menu.h"

#include <string>

#include "link/receiver_profile.h"
#include "screen/prompts.h"
#include "screen/text_window.h"

namespace civ {
namespace {

constexpr int kFirstMenuRow = 20;
constexpr int kRowsPerColumn = 2;
// Each column's labels start here: "    (A)M         FM(n)".
constexpr std::size_t kIndent = 4;
constexpr std::size_t kColumnWidth = 13;

void DrawMenu(TextAdapter& screen, const ReceiverProfile& profile) {
  ClearTextWindow(screen);
  std::string rows[kRowsPerColumn];
  for (std::size_t k = 0; k < profile.modes.size(); ++k) {
    std::string& row = rows[k % kRowsPerColumn];
    // Pads the row to where this column starts: k = 3 goes to row 1, column 1, at offset 4 + 1 *
    // 13 = 17. A label of more than 13 characters would be cut here by the next one in its row.
    row.resize(kIndent + k / kRowsPerColumn * kColumnWidth, ' ');
    row += profile.modes[k].menuLabel;
  }
  for (int row = 0; row < kRowsPerColumn; ++row)
    WriteAt(screen, kFirstMenuRow + 2 * row, 1, rows[row]);
  WriteAt(screen, 24, 1, "       SELECTION-?");
  screen.Locate(kMessageRow, 1);
}

}  // namespace

const ModeCode* ModeMenu(Platform& platform, const ReceiverProfile& profile, MenuEnter enter) {
  DrawMenu(platform.screen(), profile);
  std::string accepted = enter == MenuEnter::Leaves ? std::string(1, keys::kEnter) : "";
  for (const ModeCode& mode : profile.modes) accepted += mode.key;
  return profile.ModeByKey(WaitForOneOf(platform, accepted));
}

}  // namespace civ
