#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace civ {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;
inline constexpr int kPageBytes = 4096;
inline constexpr int kColourPages = 4;
inline constexpr int kCellBytes = 2;  // character code, then attribute

// PC text palette numbers the program sets by name.
enum PcColour : int {
  kBlack = 0,
  kBlue = 1,
  kCyan = 3,
  kRed = 4,
  kLightGrey = 7,
};

// The PC text display as plain data: pages of screen memory (cells of
// character code and attribute, row by row), the cursor, the colours in
// force, the border colour and a text window whose scrolling never moves the
// rows outside it. Everything the program shows is written here; a renderer
// only copies page 0 to the real terminal. Rows and columns count from 1.
class TextAdapter {
 public:
  // A colour adapter has several pages; a monochrome one only the visible one.
  explicit TextAdapter(bool colour = true);

  // Switches the adapter kind; pages are blanked (grey on black), the window
  // and cursor reset, colours set to normal.
  void SetKind(bool colour);
  bool colour() const { return colour_; }
  int pageCount() const { return static_cast<int>(pages_.size()) / kPageBytes; }

  // Raw page memory, kPageBytes long. Throws std::out_of_range for a page the
  // adapter does not have.
  std::span<std::uint8_t> Page(int page);
  std::span<const std::uint8_t> Page(int page) const;
  void CopyPage(int from, int to);

  // Cells of the visible page.
  std::uint8_t CharAt(int row, int column) const;
  std::uint8_t AttributeAt(int row, int column) const;
  // The 80 character codes of a row of the visible page, as bytes.
  std::string RowText(int row) const;

  // Colours in force: attribute = background * 16 + foreground (bit 7 of the
  // attribute is blink, set when background is 8 or more as on the PC).
  void SetColours(int foreground, int background);
  std::uint8_t attribute() const { return attribute_; }
  void SetBorder(int colour) {
    border_ = colour & 0x0F;
    Touch();
  }
  int border() const { return border_; }

  // The text window: rows top..bottom. ResetTextWindow makes it the whole
  // screen again.
  void SetTextWindow(int top, int bottom);
  void ResetTextWindow();
  int windowTop() const { return windowTop_; }
  int windowBottom() const { return windowBottom_; }

  // Cursor. Column 81 means "past the last column": the next glyph first
  // moves to a new line, so writing column 80 of the last row never scrolls.
  void Locate(int row, int column);
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }

  // Blanks the text window in the colours in force; cursor to its first row,
  // column 1.
  void ClearWindow();

  // Writes bytes at the cursor as glyphs of the PC character set, with no
  // control characters interpreted; the cursor advances, wraps at column 80
  // and scrolls the window when a new row is needed below it.
  void PutGlyph(std::uint8_t code);
  void WriteGlyphs(std::string_view text);
  // Column 1 of the next row, scrolling the window when at its bottom.
  void NewLine();

  // Console output as the PC console does it: 07 rings the bell (reported to
  // the caller, nothing is written), 09 blanks to the next tab stop, 0A and
  // 0D a new line each, 0B home, 0C clears the window, 1C..1F move the cursor
  // right, left, up, down within the window; every other code is a glyph.
  enum class ConsoleEffect { None, Bell };
  ConsoleEffect ConsoleOut(std::uint8_t code);

  // Increases on every change a renderer must show (cells of page 0, cursor,
  // border, kind), so an idle renderer can skip all work.
  std::uint64_t generation() const { return generation_; }

 private:
  std::size_t Offset(int page, int row, int column) const;
  void ScrollWindowUp();
  void Touch() { ++generation_; }

  bool colour_ = true;
  std::vector<std::uint8_t> pages_;
  std::uint8_t attribute_ = 0x07;
  int border_ = 0;
  int windowTop_ = 1;
  int windowBottom_ = kScreenRows;
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  std::uint64_t generation_ = 0;
};

}  // namespace civ
