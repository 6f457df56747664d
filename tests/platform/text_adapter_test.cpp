/*
 * Exercises the text screen through its cells, pages, cursor, text window and console codes. Plain
 * tests build their own adapter, while the window tests share a fixture that gives each row its
 * own letter, so a scroll, a clear or a stray write shows up in RowText. Rows and columns count
 * from 1. Column 81 means that a row is full and the wrap is still pending; the next glyph or new
 * line settles it. Tests that loop over a table in the fixture call SetUp again for each case,
 * because a case alters the screen.
 */
#include "platform/text_adapter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace civ {
namespace {

std::string Blanks() {
  return std::string(kScreenColumns, ' ');
}

// A row full of one letter, so a moved row is told apart from a blank or an
// unmoved one.
std::string Filled(char c) {
  return std::string(kScreenColumns, c);
}

// Row 1 gives 'A', row 19 'S' and row 25 'Y', so after one scroll of the window row 24 should read
// 'Y'.
char LetterOfRow(int row) {
  return static_cast<char>('A' + row - 1);
}

// The main screen's layout: rows 1 to 18 hold the image, rows 19 to 25 are the
// text window. Every row starts out as its own letter.
class TextWindowTest : public ::testing::Test {
 protected:
  // Starts from a new adapter because some tests call this again between cases. The window is
  // narrowed only after the fill. Writing the last row leaves the cursor pending at column 81
  // without a scroll, which would otherwise shift every letter up by one.
  void SetUp() override {
    screen = TextAdapter();
    for (int row = 1; row <= kScreenRows; ++row) {
      screen.Locate(row, 1);
      screen.WriteGlyphs(Filled(LetterOfRow(row)));
    }
    screen.SetTextWindow(19, 25);
  }

  void ExpectImageRowsUntouched() {
    for (int row = 1; row <= 18; ++row)
      EXPECT_EQ(screen.RowText(row), Filled(LetterOfRow(row))) << "row " << row;
  }

  void ExpectCursor(int row, int column) {
    EXPECT_EQ(screen.cursorRow(), row);
    EXPECT_EQ(screen.cursorColumn(), column);
  }

  TextAdapter screen;
};

TEST(TextAdapterTest, NewAdapterIsBlankGreyOnBlackAndHasItsPages) {
  for (bool colour : {true, false}) {
    TextAdapter screen(colour);
    EXPECT_EQ(screen.pageCount(), colour ? kColourPages : 1);
    for (int page = 0; page < screen.pageCount(); ++page) {
      auto bytes = std::as_const(screen).Page(page);
      ASSERT_EQ(bytes.size(), static_cast<std::size_t>(kPageBytes));
      // Each cell is a character byte followed by its attribute byte. The walk covers the whole
      // page, including the memory behind the last visible cell, and the assertions stop at the
      // first wrong byte instead of reporting thousands.
      for (std::size_t i = 0; i < bytes.size(); i += kCellBytes) {
        ASSERT_EQ(bytes[i], 0x20) << "page " << page << " byte " << i;
        ASSERT_EQ(bytes[i + 1], 0x07) << "page " << page << " byte " << i;
      }
    }
    EXPECT_EQ(screen.attribute(), 0x07);
    EXPECT_EQ(screen.windowTop(), 1);
    EXPECT_EQ(screen.windowBottom(), kScreenRows);
  }
}

// Pages count from 0, so the page count itself is the first number refused. CopyPage has to check
// its source and its target separately, hence both orders.
TEST(TextAdapterTest, PagesOutsideTheAdapterAreRefused) {
  TextAdapter colour(true);
  EXPECT_THROW(colour.Page(kColourPages), std::out_of_range);
  EXPECT_THROW(colour.Page(-1), std::out_of_range);
  EXPECT_THROW(colour.CopyPage(0, kColourPages), std::out_of_range);
  EXPECT_THROW(colour.CopyPage(kColourPages, 0), std::out_of_range);

  TextAdapter monochrome(false);
  EXPECT_NO_THROW(monochrome.Page(0));
  EXPECT_THROW(monochrome.Page(1), std::out_of_range);
  EXPECT_THROW(monochrome.CopyPage(1, 0), std::out_of_range);
  EXPECT_THROW(monochrome.CopyPage(0, 1), std::out_of_range);
}

// The values sit just outside the edges: 0 and 26 for rows, 0 and 81 for columns.
TEST(TextAdapterTest, CellsOutsideTheScreenAreRefused) {
  TextAdapter screen;
  EXPECT_THROW(screen.CharAt(0, 1), std::out_of_range);
  EXPECT_THROW(screen.CharAt(26, 1), std::out_of_range);
  EXPECT_THROW(screen.AttributeAt(1, 0), std::out_of_range);
  EXPECT_THROW(screen.AttributeAt(1, 81), std::out_of_range);
  EXPECT_THROW(screen.RowText(26), std::out_of_range);
}

TEST(TextAdapterTest, CopyPageShowsAStoredImageAndLeavesTheSourceAlone) {
  TextAdapter screen;
  auto stored = screen.Page(2);
  stored[0] = 'M';  // row 1, column 1
  stored[1] = 0x1F;
  // The character of row 25, column 80 lies at (24 * 80 + 79) * 2 = 3998, the last visible cell.
  stored[3999 - 1] = 'Z';  // row 25, column 80
  stored[4000] = 'x';      // beyond the 80 x 25 cells, still page memory
  // Read after the writes to page 2, so that only the copy can account for the advance.
  const auto before = screen.generation();

  screen.CopyPage(2, 0);

  EXPECT_GT(screen.generation(), before);
  EXPECT_EQ(screen.CharAt(1, 1), 'M');
  EXPECT_EQ(screen.AttributeAt(1, 1), 0x1F);
  EXPECT_EQ(screen.CharAt(25, 80), 'Z');
  EXPECT_EQ(std::as_const(screen).Page(0)[4000], 'x');
  EXPECT_EQ(std::as_const(screen).Page(2)[0], 'M');
  EXPECT_EQ(std::as_const(screen).Page(1)[0], 0x20);
}

// Colours, window, cursor and text are all moved off their defaults first, so each check below
// would notice a setting that survived the change of kind.
TEST(TextAdapterTest, SetKindChangesThePagesAndStartsAfresh) {
  TextAdapter screen(true);
  screen.SetColours(7, 1);
  screen.SetTextWindow(19, 25);
  screen.Locate(20, 5);
  screen.WriteGlyphs("text");

  screen.SetKind(false);

  EXPECT_FALSE(screen.colour());
  EXPECT_EQ(screen.pageCount(), 1);
  EXPECT_EQ(screen.RowText(20), Blanks());
  EXPECT_EQ(screen.AttributeAt(20, 5), 0x07);
  EXPECT_EQ(screen.attribute(), 0x07);
  EXPECT_EQ(screen.windowTop(), 1);
  EXPECT_EQ(screen.windowBottom(), kScreenRows);
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

// The attribute is background * 16 + foreground: 4 on 3 gives 0x34. Background 8 reaches the top
// bit, so 7 on 8 gives 0x87.
TEST(TextAdapterTest, ColoursMakeThePcAttribute) {
  struct Case {
    int foreground, background;
    std::uint8_t attribute;
  };
  for (const Case& c : {Case{7, 0, 0x07}, Case{0, 7, 0x70}, Case{7, 1, 0x17}, Case{4, 3, 0x34},
                        Case{15, 0, 0x0F}, Case{7, 8, 0x87}}) {
    TextAdapter screen;
    screen.SetColours(c.foreground, c.background);
    EXPECT_EQ(screen.attribute(), c.attribute) << c.foreground << " on " << c.background;
    screen.PutGlyph('x');
    EXPECT_EQ(screen.AttributeAt(1, 1), c.attribute);
  }
}

TEST(TextAdapterTest, VisibleChangesAdvanceTheGeneration) {
  TextAdapter screen;
  auto generation = screen.generation();
  // Remembers the new generation on each call, so every step below is judged by its own change and
  // not by an earlier one.
  auto advanced = [&] {
    const bool moved = screen.generation() > generation;
    generation = screen.generation();
    return moved;
  };
  screen.PutGlyph('a');
  EXPECT_TRUE(advanced()) << "glyph";
  screen.Locate(10, 10);
  EXPECT_TRUE(advanced()) << "cursor";
  screen.SetBorder(kBlue);
  EXPECT_TRUE(advanced()) << "border";
  EXPECT_EQ(screen.border(), kBlue);
  screen.ClearWindow();
  EXPECT_TRUE(advanced()) << "clear";
  screen.SetKind(false);
  EXPECT_TRUE(advanced()) << "kind";
}

TEST_F(TextWindowTest, ScrollingMovesOnlyTheWindowRows) {
  screen.SetColours(7, 1);
  screen.Locate(25, 1);
  // On the window's last row a new line scrolls: rows 20 to 25 move up by one, 'S' drops out, and
  // row 25 is blanked with attribute 1 * 16 + 7 = 0x17.
  screen.NewLine();

  ExpectImageRowsUntouched();
  for (int row = 19; row <= 24; ++row)
    EXPECT_EQ(screen.RowText(row), Filled(LetterOfRow(row + 1))) << "row " << row;
  EXPECT_EQ(screen.RowText(25), Blanks());
  EXPECT_EQ(screen.AttributeAt(25, 1), 0x17) << "the new row takes the colours in force";
  ExpectCursor(25, 1);
}

// The wrap is put off until it is needed, so a text can fill the bottom right cell without losing
// the window's top row.
TEST_F(TextWindowTest, FillingTheLastRowDoesNotScrollUntilTheNextGlyph) {
  screen.Locate(25, 1);
  screen.WriteGlyphs(std::string(kScreenColumns, ' '));

  ExpectImageRowsUntouched();
  for (int row = 19; row <= 24; ++row)
    EXPECT_EQ(screen.RowText(row), Filled(LetterOfRow(row))) << "row " << row;
  EXPECT_EQ(screen.RowText(25), Blanks());
  ExpectCursor(25, 81);

  // The pending wrap is carried out first: the window scrolls, the blank row 25 becomes row 24,
  // and 'z' lands in column 1 of the new last row.
  screen.PutGlyph('z');
  ExpectImageRowsUntouched();
  EXPECT_EQ(screen.RowText(19), Filled(LetterOfRow(20)));
  EXPECT_EQ(screen.RowText(24), Blanks());
  EXPECT_EQ(screen.RowText(25), "z" + Blanks().substr(1));
  ExpectCursor(25, 2);
}

TEST_F(TextWindowTest, GlyphsWrapFromColumn80ToTheNextRow) {
  screen.Locate(20, 79);
  screen.WriteGlyphs("abc");
  EXPECT_EQ(screen.CharAt(20, 79), 'a');
  EXPECT_EQ(screen.CharAt(20, 80), 'b');
  EXPECT_EQ(screen.CharAt(21, 1), 'c');
  // The wrap moves the cursor without clearing the row it enters, so the old letter remains after
  // the 'c'.
  EXPECT_EQ(screen.CharAt(21, 2), LetterOfRow(21));
  ExpectCursor(21, 2);
}

// The full row leaves the cursor at 20,81. The new line takes the place of the pending wrap; doing
// both would end on row 22.
TEST_F(TextWindowTest, NewLineAfterAFullRowLeavesNoEmptyRow) {
  screen.Locate(20, 1);
  screen.WriteGlyphs(Filled('x'));
  screen.NewLine();
  ExpectCursor(21, 1);
}

// Clearing also sends the cursor to the window's top left cell. Row 18 is checked for its
// attribute too, since a clear that began one row early could leave its colours there.
TEST_F(TextWindowTest, ClearWindowBlanksOnlyTheWindowInTheColoursInForce) {
  screen.SetColours(0, 7);
  screen.Locate(22, 40);
  screen.ClearWindow();

  ExpectImageRowsUntouched();
  for (int row = 19; row <= 25; ++row) {
    EXPECT_EQ(screen.RowText(row), Blanks()) << "row " << row;
    EXPECT_EQ(screen.AttributeAt(row, 80), 0x70) << "row " << row;
  }
  EXPECT_EQ(screen.AttributeAt(18, 80), 0x07);
  ExpectCursor(19, 1);
}

// The window is now rows 1 to 18, so the shared check covers the window itself. The 'b' wraps from
// the screen's last row with nowhere to go, and so starts the same row again.
TEST_F(TextWindowTest, ACursorBelowAShorterWindowNeverScrollsIt) {
  screen.SetTextWindow(1, 18);
  screen.Locate(25, 80);
  screen.WriteGlyphs("ab");
  ExpectImageRowsUntouched();
  EXPECT_EQ(screen.CharAt(25, 80), 'a');
  EXPECT_EQ(screen.CharAt(25, 1), 'b');
}

// Stops are at columns 9, 17 and so on up to 73, and a tab always moves on: from 8 it writes one
// blank, from 9 it writes eight and ends at 17. From 73 or later the row is filled to column 80
// and the cursor waits at 81.
TEST_F(TextWindowTest, TabBlanksToTheNextStopWithAtLeastOneBlank) {
  struct Case {
    int column;  // where the tab starts on row 20
    int endRow, endColumn;
    int blankRow, firstBlank, lastBlank;
  };
  const Case cases[] = {
      {1, 20, 9, 20, 1, 8},     {2, 20, 9, 20, 2, 8},     {8, 20, 9, 20, 8, 8},
      {9, 20, 17, 20, 9, 16},   {16, 20, 17, 20, 16, 16}, {73, 20, 81, 20, 73, 80},
      {80, 20, 81, 20, 80, 80}, {81, 21, 9, 21, 1, 8},  // a pending wrap first moves to the next
                                                        // row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tab from column " << c.column);
    SetUp();
    screen.Locate(20, c.column);
    EXPECT_EQ(screen.ConsoleOut(0x09), TextAdapter::ConsoleEffect::None);
    ExpectCursor(c.endRow, c.endColumn);
    // The rows around the tab are compared as well, so blanks spilling into a neighbouring row are
    // caught.
    for (int row = 19; row <= 22; ++row) {
      std::string expected = Filled(LetterOfRow(row));
      if (row == c.blankRow)
        for (int column = c.firstBlank; column <= c.lastBlank; ++column) expected[column - 1] = ' ';
      EXPECT_EQ(screen.RowText(row), expected) << "row " << row;
    }
  }
}

// Line feed and return act alike: each goes to the start of the next row. The cursor codes stop at
// the edges instead of wrapping, so right from column 80 stays there, and left from the pending
// column 81 gives 80. Codes without an action, zero included, are written as glyphs.
TEST_F(TextWindowTest, ConsoleControlCodes) {
  struct Case {
    std::uint8_t code;
    int row, column;  // where the cursor starts
    int endRow, endColumn;
    bool written;  // the code lands as a glyph at the start
    bool bell;
  };
  const Case cases[] = {
      {0x07, 21, 10, 21, 10, false, true},  // bell: nothing written, nothing moves
      {0x0A, 21, 10, 22, 1, false, false},
      {0x0D, 21, 10, 22, 1, false, false},
      {0x0B, 23, 10, 19, 1, false, false},  // home of the window
      {0x1C, 21, 10, 21, 11, false, false},
      {0x1C, 21, 80, 21, 80, false, false},
      {0x1D, 21, 10, 21, 9, false, false},
      {0x1D, 21, 1, 21, 1, false, false},
      {0x1D, 21, 81, 21, 80, false, false},
      {0x1E, 21, 10, 20, 10, false, false},
      {0x1E, 19, 10, 19, 10, false, false},  // not above the window
      {0x1F, 21, 10, 22, 10, false, false},
      {0x1F, 25, 10, 25, 10, false, false},  // not below it either
      {'A', 21, 10, 21, 11, true, false},
      {0x00, 21, 10, 21, 11, true, false},
      {0x08, 21, 10, 21, 11, true, false},  // backspace is a glyph here
      {0x1B, 21, 10, 21, 11, true, false},
      {0x7F, 21, 10, 21, 11, true, false},
      {0xFF, 21, 10, 21, 11, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "code " << int{c.code} << " at " << c.row << "," << c.column);
    SetUp();
    screen.Locate(c.row, c.column);
    const auto effect = screen.ConsoleOut(c.code);
    EXPECT_EQ(effect, c.bell ? TextAdapter::ConsoleEffect::Bell : TextAdapter::ConsoleEffect::None);
    ExpectCursor(c.endRow, c.endColumn);
    // Whole rows are compared, so a code that only moves the cursor must leave every cell as it
    // was.
    for (int row = 1; row <= kScreenRows; ++row) {
      std::string expected = Filled(LetterOfRow(row));
      if (c.written && row == c.row) expected[c.column - 1] = static_cast<char>(c.code);
      EXPECT_EQ(screen.RowText(row), expected) << "row " << row;
    }
  }
}

TEST_F(TextWindowTest, FormFeedClearsTheWindowOnly) {
  screen.Locate(23, 7);
  screen.ConsoleOut(0x0C);
  ExpectImageRowsUntouched();
  for (int row = 19; row <= 25; ++row) EXPECT_EQ(screen.RowText(row), Blanks()) << "row " << row;
  ExpectCursor(19, 1);
}

// Return and line feed each advance a row, so every line is followed by an empty one. The first
// text takes row 19, and "line1", "line2" and "line3" are written on rows 21, 23 and 25. The two
// codes after "line3" then scroll twice, which leaves the lines on rows 19, 21 and 23.
TEST_F(TextWindowTest, ReturnAndLineFeedLeaveAnEmptyRowAndScrollTheWindow) {
  screen.ClearWindow();
  for (char c : std::string("<ESC> TO RETURN\r\n")) screen.ConsoleOut(static_cast<std::uint8_t>(c));
  ExpectCursor(21, 1);
  for (int line = 1; line <= 3; ++line)
    for (char c : "line" + std::to_string(line) + "\r\n")
      screen.ConsoleOut(static_cast<std::uint8_t>(c));

  // Rows 19 and 20 have scrolled away; the rows above the window stay.
  ExpectImageRowsUntouched();
  EXPECT_EQ(screen.RowText(19).substr(0, 5), "line1");
  EXPECT_EQ(screen.RowText(20), Blanks());
  EXPECT_EQ(screen.RowText(21).substr(0, 5), "line2");
  EXPECT_EQ(screen.RowText(23).substr(0, 5), "line3");
  EXPECT_EQ(screen.RowText(25), Blanks());
  ExpectCursor(25, 1);
}

}  // namespace
}  // namespace civ
