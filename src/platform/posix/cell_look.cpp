/*
 * Translates a PC attribute byte for the terminal: bits 0 to 3 are the foreground, bits 4 to 6 the
 * background, bit 7 blink. LookOf decides by the adapter first and by the terminal's colours
 * second. The functions share no state.
 */
#include "platform/posix/cell_look.h"

namespace civ::posix {

int AnsiColour(int pcColour) {
  const int low = pcColour & 7;
  // Swaps bits 0 and 2 and keeps bit 1: PC 4 (100) becomes 1, PC 6 (110) becomes 3.
  const int swapped = ((low & 1) << 2) | (low & 2) | ((low & 4) >> 2);
  return (pcColour & 8) | swapped;
}

namespace {

CellLook MonochromeLook(std::uint8_t attribute) {
  CellLook look;
  const int foreground = attribute & 7;
  const int background = (attribute >> 4) & 7;
  look.bold = (attribute & 0x08) != 0;
  look.blink = (attribute & 0x80) != 0;
  if (foreground == 0 && background == 0) {
    look.hidden = true;
    // Cleared so that 08, 80 and 88 give the same look as 00.
    look.bold = false;
    look.blink = false;
  } else if (background == 7 && foreground == 0) {
    look.reverse = true;
  } else if (foreground == 1 && background == 0) {
    look.underline = true;
  }
  return look;
}

}  // namespace

CellLook LookOf(std::uint8_t attribute, bool colourAdapter, int terminalColours) {
  if (!colourAdapter) return MonochromeLook(attribute);
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 7;
  CellLook look;
  look.blink = (attribute & 0x80) != 0;
  if (terminalColours >= 16) {
    look.foreground = AnsiColour(foreground);
    look.background = AnsiColour(background);
  } else if (terminalColours >= 8) {
    look.foreground = AnsiColour(foreground & 7);
    look.background = AnsiColour(background);
    look.bold = (foreground & 8) != 0;
  } else {
    // No colour: a background lighter than the text reads as reverse video,
    // as black on light grey does.
    look.bold = (foreground & 8) != 0;
    // Attribute 70 hex has background 7 over foreground 0 and is reversed; 07 is not.
    look.reverse = background > (foreground & 7);
  }
  return look;
}

CellLook BorderLook(int borderColour, bool colourAdapter, int terminalColours) {
  CellLook look;
  if (!colourAdapter || terminalColours < 8) return look;
  const int colour = terminalColours >= 16 ? (borderColour & 0x0F) : (borderColour & 7);
  look.background = AnsiColour(colour);
  // Text in the background's own colour, so a glyph drawn there would not show.
  look.foreground = look.background;
  return look;
}

}  // namespace civ::posix
