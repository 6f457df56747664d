/*
 * Checks how the 80 x 25 PC screen reaches a terminal of another size or ability. Tests write
 * through the display's adapter and call Present, which compares the screen with what was last
 * sent and draws the difference on a RecordingSurface; the drawn cells, the notice text and the
 * call counts are then examined. The surface does not report a change of size, so most tests that
 * resize it later call Invalidate before the next Present.
 */
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <utility>

#include "platform/posix/posix_display.h"
#include "platform/posix/posix_keyboard.h"

namespace civ::posix {
namespace {

// A terminal that keeps what was drawn on it and counts the drawing calls.
class RecordingSurface : public Surface {
 public:
  RecordingSurface(int rows, int columns) : rows_(rows), columns_(columns) {}
  void Resize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
  }

  int rows() const override { return rows_; }
  int columns() const override { return columns_; }
  int colours() const override { return 256; }
  bool unicode() const override { return unicode_; }

  // A position outside the terminal fails the test, and ASSERT then returns, so the cell is
  // neither stored nor counted.
  void Put(int row, int column, char32_t glyph, const CellLook& look) override {
    ASSERT_TRUE(row >= 0 && row < rows_ && column >= 0 && column < columns_);
    cells[{row, column}] = {glyph, look};
    ++puts;
  }
  void Erase() override {
    cells.clear();
    text.clear();
    ++erases;
  }
  // The line must fit the width whole. Text is kept by row, so a later line replaces an earlier
  // one in the same row.
  void PutText(int row, int column, std::string_view line) override {
    ASSERT_LE(column + static_cast<int>(line.size()), columns_);
    text[row] = std::string(line);
  }
  void PlaceCursor(int row, int column, bool visible) override {
    cursorRow = row;
    cursorColumn = column;
    cursorVisible = visible;
  }
  void Flush(bool repaint) override {
    ++flushes;
    lastFlushRepainted = repaint;
  }

  // at() throws for a cell that was not drawn since the last erase, so a missing draw cannot pass
  // as a blank.
  char32_t GlyphAt(int row, int column) const { return cells.at({row, column}).first; }
  CellLook LookAt(int row, int column) const { return cells.at({row, column}).second; }
  // Cells and text stay, so a test can count new calls and still look at what was drawn before.
  void ResetCounts() { puts = erases = flushes = 0; }

  std::map<std::pair<int, int>, std::pair<char32_t, CellLook>> cells;
  std::map<int, std::string> text;
  int puts = 0;
  int erases = 0;
  int flushes = 0;
  bool lastFlushRepainted = false;
  int cursorRow = -1;
  int cursorColumn = -1;
  bool cursorVisible = false;
  bool unicode_ = true;

 private:
  int rows_;
  int columns_;
};

TEST(PosixDisplay, PlacesTheScreenCentredOrNotAtAll) {
  struct Case {
    int rows, columns;
    ScreenPlacement placement;
  };
  // The spare space is halved and rounded down: 30 x 100 leaves 5 rows and 20 columns, so top 2
  // and left 10. At 26 x 81 the one spare row and column fall below and to the right.
  const Case cases[] = {
      {25, 80, {true, 0, 0}},  {30, 100, {true, 2, 10}}, {26, 81, {true, 0, 0}},
      {24, 80, {false, 0, 0}}, {25, 79, {false, 0, 0}},  {0, 0, {false, 0, 0}},
  };
  for (const auto& c : cases) {
    const ScreenPlacement got = PlaceScreen(c.rows, c.columns);
    EXPECT_EQ(got.fits, c.placement.fits) << c.rows << " x " << c.columns;
    EXPECT_EQ(got.top, c.placement.top) << c.rows << " x " << c.columns;
    EXPECT_EQ(got.left, c.placement.left) << c.rows << " x " << c.columns;
  }
}

class PosixDisplayTest : public ::testing::Test {
 protected:
  RecordingSurface surface{25, 80};
  // Keep the order of these members: display is built on surface, and screen refers into display.
  PosixDisplay display{surface};
  TextAdapter& screen = display.adapter();
};

TEST_F(PosixDisplayTest, FirstPresentDrawsEveryCellWithItsGlyphAndColours) {
  // The adapter counts from 1 and the surface from 0, so this is cell (2, 9). Three glyphs later
  // the cursor stands in column 12.
  screen.Locate(3, 10);
  screen.SetColours(14, 1);
  // Code 0x01 must be drawn as its symbol and not acted upon as a control character.
  screen.WriteGlyphs("A\xC4\x01");
  display.Present();
  EXPECT_EQ(surface.puts, kScreenRows * kScreenColumns);
  EXPECT_EQ(surface.GlyphAt(2, 9), U'A');
  EXPECT_EQ(surface.GlyphAt(2, 10), U'\u2500');
  EXPECT_EQ(surface.GlyphAt(2, 11), U'\u263A');
  EXPECT_EQ(surface.LookAt(2, 9).foreground, 11);  // yellow
  EXPECT_EQ(surface.LookAt(2, 9).background, 4);   // blue
  EXPECT_EQ(surface.LookAt(0, 0).foreground, 7);
  EXPECT_EQ(surface.cursorRow, 2);
  EXPECT_EQ(surface.cursorColumn, 12);
  EXPECT_TRUE(surface.cursorVisible);
  EXPECT_TRUE(surface.lastFlushRepainted);
}

TEST_F(PosixDisplayTest, OnlyChangedCellsAreSentAndAnIdleScreenSendsNothing) {
  display.Present();
  surface.ResetCounts();

  // With no cell and no cursor change there must not even be a flush.
  display.Present();
  EXPECT_EQ(surface.puts, 0);
  EXPECT_EQ(surface.flushes, 0);

  screen.Locate(25, 80);
  screen.PutGlyph('Z');
  display.Present();
  EXPECT_EQ(surface.puts, 1);
  EXPECT_EQ(surface.GlyphAt(24, 79), U'Z');
  EXPECT_FALSE(surface.lastFlushRepainted);
  // Past the last column the cursor stays on it.
  EXPECT_EQ(surface.cursorColumn, 79);

  surface.ResetCounts();
  // A cursor move alone changes no cell but must still reach the terminal, hence no puts and one
  // flush.
  screen.Locate(1, 1);
  display.Present();
  EXPECT_EQ(surface.puts, 0);
  EXPECT_EQ(surface.flushes, 1);
  EXPECT_EQ(surface.cursorRow, 0);
  EXPECT_EQ(surface.cursorColumn, 0);
}

TEST_F(PosixDisplayTest, InvalidatedScreenIsRedrawnWholeThoughNothingChanged) {
  display.Present();
  surface.ResetCounts();
  display.Invalidate();
  display.Present();
  EXPECT_EQ(surface.puts, kScreenRows * kScreenColumns);
  EXPECT_TRUE(surface.lastFlushRepainted);
}

TEST_F(PosixDisplayTest, LargerTerminalShowsTheBorderAroundTheCentredScreen) {
  // Two spare rows and four spare columns put the screen's first cell at (1, 2) and its last
  // column at 81, so columns 1 and 82 belong to the border.
  surface.Resize(27, 84);
  screen.SetBorder(1);
  screen.Locate(1, 1);
  screen.PutGlyph('X');
  display.Present();
  EXPECT_EQ(surface.puts, 27 * 84);
  EXPECT_EQ(surface.GlyphAt(1, 2), U'X');
  EXPECT_EQ(surface.LookAt(0, 0).background, 4);  // PC blue
  EXPECT_EQ(surface.LookAt(26, 83).background, 4);
  EXPECT_EQ(surface.LookAt(13, 1).background, 4);   // left of the screen
  EXPECT_EQ(surface.LookAt(13, 82).background, 4);  // right of it

  surface.ResetCounts();
  // No Invalidate here: the new border colour by itself must bring the border up to date.
  screen.SetBorder(4);
  display.Present();
  EXPECT_EQ(surface.LookAt(0, 0).background, 1);  // PC red
  EXPECT_EQ(surface.GlyphAt(1, 2), U'X');
}

TEST_F(PosixDisplayTest, SmallTerminalShowsANoticeUntilResized) {
  surface.Resize(20, 70);
  // The adapter takes writing even while the screen cannot be shown; the h must appear once the
  // terminal is large enough.
  screen.WriteGlyphs("hello");
  display.Present();
  EXPECT_EQ(surface.puts, 0);
  ASSERT_EQ(surface.text.count(0), 1u);
  EXPECT_EQ(surface.text[0], "civctl needs an 80 x 25 terminal; this one is 70 x 20.");
  // The notice is wrapped to 70 columns. Its paragraphs start at rows 0, 2 and 6, which leaves a
  // row between them.
  EXPECT_EQ(surface.text[2],
            "Enlarge the window to 80 x 25 or more, for example with `resize -s 25");
  EXPECT_EQ(surface.text[3], "80` or the terminal's own menu. civctl carries on by itself when it");
  EXPECT_EQ(surface.text[4], "fits.");
  EXPECT_EQ(surface.text[6], "Keys typed meanwhile are ignored; Ctrl-C ends civctl.");
  EXPECT_FALSE(surface.cursorVisible);

  surface.ResetCounts();
  screen.WriteGlyphs("more");
  display.Present();
  EXPECT_EQ(surface.erases, 0);  // the notice stays as it is

  surface.Resize(25, 80);
  display.Invalidate();
  display.Present();
  EXPECT_EQ(surface.puts, kScreenRows * kScreenColumns);
  EXPECT_EQ(surface.GlyphAt(0, 0), U'h');
  EXPECT_TRUE(surface.cursorVisible);
}

TEST_F(PosixDisplayTest, NarrowTerminalGetsTheNoticeWrapped) {
  surface.Resize(10, 20);
  display.Present();
  // This line is exactly 20 characters long, so a line may fill the full width before it is
  // wrapped.
  EXPECT_EQ(surface.text[0], "civctl needs an 80 x");
  EXPECT_EQ(surface.text[1], "25 terminal; this");
  EXPECT_EQ(surface.text[2], "one is 20 x 10.");
  // A word longer than the terminal is cut, never lost.
  surface.Resize(10, 4);
  display.Invalidate();
  display.Present();
  EXPECT_EQ(surface.text[0], "civc");
  EXPECT_EQ(surface.text[1], "tl");
}

// At 80 x 24 the operator sees only the notice, so a typed key must not run
// a command blind (F would open a prompt, E then Y would end the program).
TEST_F(PosixDisplayTest, KeysTypedWhileTheScreenDoesNotFitAreDropped) {
  struct Typed : KeyReader {
    std::deque<TerminalKey> keys;
    std::optional<TerminalKey> Next() override {
      if (keys.empty()) return std::nullopt;
      auto key = keys.front();
      keys.pop_front();
      return key;
    }
  } reader;
  // The keys come straight from the reader, so there is no descriptor to watch.
  PosixKeyboard keyboard(reader, -1);
  keyboard.AcceptKeysWhile([this] { return display.screenFits(); });
  surface.Resize(24, 80);
  display.Present();
  for (char c : std::string("eyf")) reader.keys.push_back({false, static_cast<std::uint32_t>(c)});
  // Looking must take the three keys out of the reader and drop them. Were they only hidden, the
  // first ReadKey below would return e instead of v.
  EXPECT_FALSE(keyboard.KeyWaiting());
  surface.Resize(25, 80);
  display.Invalidate();
  display.Present();
  reader.keys.push_back({false, 'v'});
  EXPECT_EQ(keyboard.ReadKey(), Key("v"));
  EXPECT_EQ(keyboard.ReadKey(), std::nullopt);
}

TEST_F(PosixDisplayTest, MonochromeHiddenCellsAndAsciiTerminals) {
  screen.SetKind(false);
  screen.SetColours(0, 0);
  screen.WriteGlyphs("Q");
  display.Present();
  // The letter is replaced by a space as well as marked hidden, so it stays unseen even where a
  // terminal ignores that attribute.
  EXPECT_EQ(surface.GlyphAt(0, 0), U' ');
  EXPECT_TRUE(surface.LookAt(0, 0).hidden);

  RecordingSurface plain(25, 80);
  plain.unicode_ = false;
  PosixDisplay asciiDisplay(plain);
  // Double-line corners and a bar, which this terminal without Unicode gets as plus and minus
  // signs.
  asciiDisplay.adapter().WriteGlyphs("\xC9\xCD\xBB");
  asciiDisplay.Present();
  EXPECT_EQ(plain.GlyphAt(0, 0), U'+');
  EXPECT_EQ(plain.GlyphAt(0, 1), U'-');
  EXPECT_EQ(plain.GlyphAt(0, 2), U'+');
}

}  // namespace
}  // namespace civ::posix
