/*
 * Checks how a PC text attribute byte and a PC border colour become the look of a terminal cell.
 * Table rows go through LookOf together with the adapter kind (true for colour, false for
 * monochrome) and the number of colours the terminal has. The colour results are compared as whole
 * CellLook values, the monochrome ones flag by flag.
 */
#include <gtest/gtest.h>

#include "platform/posix/cell_look.h"

namespace civ::posix {
namespace {

TEST(PosixCellLook, PcColoursBecomeAnsiWithRedAndBlueSwapped) {
  // PC colours keep blue in bit 0 and red in bit 2, ANSI the other way round, so these two bits
  // change places: 6 (binary 110) becomes 3 (011). Bit 3, the brightness, stays, so 12 becomes 9.
  const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(AnsiColour(pc), ansi[pc]) << "PC colour " << pc;
}

CellLook Look(int foreground, int background, bool bold = false, bool blink = false) {
  CellLook look;
  look.foreground = foreground;
  look.background = background;
  look.bold = bold;
  look.blink = blink;
  return look;
}

TEST(PosixCellLook, ColourAdapterOnTerminalsOfEachKind) {
  struct Case {
    std::uint8_t attribute;
    int terminalColours;
    CellLook look;
  };
  CellLook reverse;
  reverse.reverse = true;
  CellLook boldOnly;
  boldOnly.bold = true;
  // The low four bits are the foreground, bits 4 to 6 the background. 0x1E is PC 14 on 1, so ANSI
  // 11 on 4; with 8 colours the brightness moves into bold and leaves 3 on 4.
  const Case cases[] = {
      {0x07, 256, Look(7, 0)},
      {0x70, 256, Look(0, 7)},
      {0x1E, 256, Look(11, 4)},  // yellow on blue
      {0x4F, 16, Look(15, 1)},   // white on red
      {0x1E, 8, Look(3, 4, true)},
      {0x08, 8, Look(0, 0, true)},  // dark grey: black made bright
      {0x9F, 16, Look(15, 4, false, true)},
      {0xF0, 16, Look(0, 7, false, true)},  // bit 7 blinks; background stays 0..7
      {0x07, 0, CellLook{}},
      {0x70, 0, reverse},
      {0x0F, 0, boldOnly},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LookOf(c.attribute, true, c.terminalColours), c.look)
        << "attribute " << std::hex << int(c.attribute) << " on " << std::dec << c.terminalColours;
  }
}

TEST(PosixCellLook, MonochromeAdapterUsesUnderlineBrightAndReverse) {
  struct Case {
    std::uint8_t attribute;
    bool bold, blink, reverse, underline, hidden;
  };
  // Hidden wins over the other bits: 0x88 has the blink and bright bits set, yet neither flag is
  // expected.
  const Case cases[] = {
      {0x07, false, false, false, false, false}, {0x0F, true, false, false, false, false},
      {0x70, false, false, true, false, false},  {0x01, false, false, false, true, false},
      {0x09, true, false, false, true, false},   {0x87, false, true, false, false, false},
      {0x00, false, false, false, false, true},  {0x88, false, false, false, false, true},
  };
  for (const auto& c : cases) {
    const CellLook look = LookOf(c.attribute, false, 256);
    // No colour is chosen although the terminal has 256: the adapter kind decides before the
    // colour count.
    EXPECT_EQ(look.foreground, -1);
    EXPECT_EQ(look.bold, c.bold) << std::hex << int(c.attribute);
    EXPECT_EQ(look.blink, c.blink) << std::hex << int(c.attribute);
    EXPECT_EQ(look.reverse, c.reverse) << std::hex << int(c.attribute);
    EXPECT_EQ(look.underline, c.underline) << std::hex << int(c.attribute);
    EXPECT_EQ(look.hidden, c.hidden) << std::hex << int(c.attribute);
  }
}

TEST(PosixCellLook, BorderColour) {
  EXPECT_EQ(BorderLook(1, true, 256).background, 4);
  EXPECT_EQ(BorderLook(12, true, 16).background, 9);
  EXPECT_EQ(BorderLook(12, true, 8).background, 1);  // no bright backgrounds there
  EXPECT_EQ(BorderLook(1, false, 256), CellLook{});  // a monochrome adapter has none
  EXPECT_EQ(BorderLook(1, true, 0), CellLook{});
}

}  // namespace
}  // namespace civ::posix
