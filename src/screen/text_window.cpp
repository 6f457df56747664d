/*
 * Thin helpers over TextAdapter for colours, clearing and placed text. They share the adapter's
 * one cursor and colour pair and restore neither, so callers must set back what they change.
 */
#include "screen/text_window.h"

namespace civ {

void SetNormalColours(TextAdapter& screen) {
  screen.SetColours(kLightGrey, kBlack);
}

void SetReverseColours(TextAdapter& screen) {
  screen.SetColours(kBlack, kLightGrey);
}

void ClearTextWindow(TextAdapter& screen) {
  screen.ClearWindow();
}

void ClearMessageLine(TextAdapter& screen) {
  screen.Locate(kMessageRow, 1);
  screen.WriteGlyphs(std::string(kScreenColumns, ' '));
}

void WriteAt(TextAdapter& screen, int row, int column, std::string_view text) {
  screen.Locate(row, column);
  screen.WriteGlyphs(text);
}

}  // namespace civ
