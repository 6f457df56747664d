#pragma once

#include <string_view>

#include "platform/text_adapter.h"

namespace civ {

// The main screen's text window, where the commands talk, and its last row,
// which carries the status line between commands and one-line prompts and
// notices during them.
inline constexpr int kTextWindowTop = 19;
inline constexpr int kMessageRow = 25;

void SetNormalColours(TextAdapter& screen);
void SetReverseColours(TextAdapter& screen);
// Blanks the text window (the whole screen when none is set) in the colours
// in force; cursor to its first row, column 1.
void ClearTextWindow(TextAdapter& screen);
// Row 25, column 1: 80 blanks in the colours in force, without scrolling.
void ClearMessageLine(TextAdapter& screen);
// Writes text at a position with no line end.
void WriteAt(TextAdapter& screen, int row, int column, std::string_view text);

}  // namespace civ
