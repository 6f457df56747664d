#pragma once

#include "platform/platform.h"

namespace civ {

// Screen images, their pages, and the text window of the main screen.
inline constexpr const char* kColourTitleImage = "SC1C7000.SCR";
inline constexpr const char* kColourMainImage = "SC2C7000.SCR";
inline constexpr const char* kMonoTitleImage = "SC1M7000.SCR";
inline constexpr const char* kMonoMainImage = "SC2M7000.SCR";
inline constexpr int kTitlePage = 1;
inline constexpr int kMainPage = 2;
inline constexpr int kTextWindowTop = 19;
inline constexpr int kMessageRow = 25;

// Colour: loads both images into pages 1 and 2 and shows page 1. Monochrome:
// loads the title image onto the visible screen. Switches the adapter to the
// display kind first.
void ShowTitleScreen(Platform& platform, bool colour);
// Colour: shows page 2. Monochrome: loads the main image from disk again.
// Then rows 19 to 25 become the text window, cursor at row 19, column 1.
void ShowMainScreen(Platform& platform, bool colour);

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
