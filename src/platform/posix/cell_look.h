#pragma once

#include <cstdint>

namespace civ::posix {

// The terminal (ANSI) number of a PC colour 0..15. The two palettes number
// red and blue the other way round: PC 1 is blue, ANSI 1 is red.
int AnsiColour(int pcColour);

// How one cell is shown on the terminal: colours are terminal numbers, or -1
// where the terminal has no colour.
struct CellLook {
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool underline = false;
  // The adapter shows no glyph for this attribute (monochrome 00, 08, 80, 88).
  bool hidden = false;

  friend bool operator==(const CellLook&, const CellLook&) = default;
};

// The look of a cell attribute. `terminalColours` is the number of colours
// the terminal has: 16 or more shows the bright colours as colours, 8 shows a
// bright foreground as bold, fewer than 8 uses only bold and reverse. A
// monochrome adapter's attributes mean underline, bright and reverse rather
// than colours, whatever the terminal has.
CellLook LookOf(std::uint8_t attribute, bool colourAdapter, int terminalColours);

// The look of the blank cells around the 80 x 25 screen on a larger terminal.
CellLook BorderLook(int borderColour, bool colourAdapter, int terminalColours);

}  // namespace civ::posix
