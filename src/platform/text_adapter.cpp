/*
 * Keeps a PC text screen in memory and applies glyphs, control codes and window scrolling to it.
 * ConsoleOut turns control codes into cursor moves and hands other codes to PutGlyph, which writes
 * at the cursor and calls NewLine when a wrap is pending; NewLine scrolls once the cursor is on
 * the window's bottom row. These steps share the cursor, the attribute in force and the window
 * bounds, and they work on page 0. Touch counts the changes for the renderer.
 */
#include "platform/text_adapter.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace civ {

namespace {

constexpr std::uint8_t kBlank = 0x20;
constexpr std::uint8_t kNormalAttribute = 0x07;
constexpr int kRowBytes = kScreenColumns * kCellBytes;
constexpr int kPendingWrapColumn = kScreenColumns + 1;
constexpr int kTabWidth = 8;

void BlankCells(std::span<std::uint8_t> cells, std::uint8_t attribute) {
  // Testing i + 1 keeps both bytes of a cell inside the span; an odd last byte would be left
  // alone.
  for (std::size_t i = 0; i + 1 < cells.size(); i += kCellBytes) {
    cells[i] = kBlank;
    cells[i + 1] = attribute;
  }
}

}  // namespace

TextAdapter::TextAdapter(bool colour) {
  SetKind(colour);
}

void TextAdapter::SetKind(bool colour) {
  colour_ = colour;
  // Four pages take 16384 bytes, one takes 4096. The assignment invalidates spans handed out
  // earlier by Page.
  pages_.assign(static_cast<std::size_t>(colour ? kColourPages : 1) * kPageBytes, 0);
  BlankCells(pages_, kNormalAttribute);
  attribute_ = kNormalAttribute;
  windowTop_ = 1;
  windowBottom_ = kScreenRows;
  cursorRow_ = 1;
  cursorColumn_ = 1;
  Touch();
}

std::span<std::uint8_t> TextAdapter::Page(int page) {
  if (page < 0 || page >= pageCount()) throw std::out_of_range("no such display page");
  // Whoever asks for the visible page writable is about to change what is shown.
  if (page == 0) Touch();
  return std::span<std::uint8_t>(pages_).subspan(static_cast<std::size_t>(page) * kPageBytes,
                                                 kPageBytes);
}

std::span<const std::uint8_t> TextAdapter::Page(int page) const {
  if (page < 0 || page >= pageCount()) throw std::out_of_range("no such display page");
  return std::span<const std::uint8_t>(pages_).subspan(static_cast<std::size_t>(page) * kPageBytes,
                                                       kPageBytes);
}

void TextAdapter::CopyPage(int from, int to) {
  if (from == to) {
    Page(from);  // still refuses a page the adapter does not have
    return;
  }
  // The const overload does not call Touch, so reading the visible page does not count as a
  // change. Writing to page 0 does, through the other overload.
  auto source = std::as_const(*this).Page(from);
  auto target = Page(to);
  std::copy(source.begin(), source.end(), target.begin());
}

std::size_t TextAdapter::Offset(int page, int row, int column) const {
  if (page < 0 || page >= pageCount() || row < 1 || row > kScreenRows || column < 1 ||
      column > kScreenColumns)
    throw std::out_of_range("cell outside the display");
  // Row 2, column 3 of page 0 gives 160 + 4 = 164, with its attribute at 165. The 25 rows fill
  // 4000 bytes, so the last 96 of a page belong to no cell.
  return static_cast<std::size_t>(page) * kPageBytes +
         static_cast<std::size_t>((row - 1) * kRowBytes + (column - 1) * kCellBytes);
}

std::uint8_t TextAdapter::CharAt(int row, int column) const {
  return pages_[Offset(0, row, column)];
}

std::uint8_t TextAdapter::AttributeAt(int row, int column) const {
  return pages_[Offset(0, row, column) + 1];
}

std::string TextAdapter::RowText(int row) const {
  std::string text;
  text.reserve(kScreenColumns);
  for (int column = 1; column <= kScreenColumns; ++column)
    text.push_back(static_cast<char>(CharAt(row, column)));
  return text;
}

void TextAdapter::SetColours(int foreground, int background) {
  // Foreground 7 on background 1 gives 0x17. Higher bits are dropped, so background 16 becomes 0.
  // Nothing on screen changes until a later write or blanking uses the attribute, hence no Touch.
  attribute_ = static_cast<std::uint8_t>(((background & 0x0F) << 4) | (foreground & 0x0F));
}

void TextAdapter::SetTextWindow(int top, int bottom) {
  if (top < 1 || bottom > kScreenRows || top > bottom)
    throw std::invalid_argument("text window outside the screen");
  // The cursor is not moved, so it may now lie outside the window; NewLine and the cursor codes
  // allow for that.
  windowTop_ = top;
  windowBottom_ = bottom;
}

void TextAdapter::ResetTextWindow() {
  SetTextWindow(1, kScreenRows);
}

void TextAdapter::Locate(int row, int column) {
  // Like a terminal's cursor addressing, a position off the screen stops at its edge.
  cursorRow_ = std::clamp(row, 1, kScreenRows);
  // Column 81 is let through, so a position read while a wrap is pending can be set again
  // unchanged.
  cursorColumn_ = std::clamp(column, 1, kPendingWrapColumn);
  Touch();
}

void TextAdapter::ClearWindow() {
  auto page = std::span<std::uint8_t>(pages_).first(kPageBytes);
  BlankCells(page.subspan(static_cast<std::size_t>((windowTop_ - 1) * kRowBytes),
                          static_cast<std::size_t>((windowBottom_ - windowTop_ + 1) * kRowBytes)),
             attribute_);
  cursorRow_ = windowTop_;
  cursorColumn_ = 1;
  Touch();
}

void TextAdapter::ScrollWindowUp() {
  auto page = std::span<std::uint8_t>(pages_).first(kPageBytes);
  const auto top = static_cast<std::size_t>((windowTop_ - 1) * kRowBytes);
  const auto bottom = static_cast<std::size_t>((windowBottom_ - 1) * kRowBytes);
  // With a window of rows 5 to 7, bytes 800 to 1119 move to 640 and row 7, at 960, is blanked. The
  // ranges overlap, which std::copy permits here because the target starts before the source. In a
  // one-row window the copied range is empty and the row is just blanked.
  std::copy(page.begin() + static_cast<std::ptrdiff_t>(top + kRowBytes),
            page.begin() + static_cast<std::ptrdiff_t>(bottom + kRowBytes),
            page.begin() + static_cast<std::ptrdiff_t>(top));
  BlankCells(page.subspan(bottom, kRowBytes), attribute_);
}

void TextAdapter::NewLine() {
  cursorColumn_ = 1;
  if (cursorRow_ == windowBottom_)
    ScrollWindowUp();
  else if (cursorRow_ < kScreenRows)
    ++cursorRow_;
  // A cursor on the last row below a shorter window has nowhere to go and
  // must not scroll rows the window does not own: it stays on its row.
  Touch();
}

void TextAdapter::PutGlyph(std::uint8_t code) {
  // The postponed wrap has to happen before Offset, which throws for column 81.
  if (cursorColumn_ > kScreenColumns) NewLine();
  const std::size_t at = Offset(0, cursorRow_, cursorColumn_);
  pages_[at] = code;
  pages_[at + 1] = attribute_;
  ++cursorColumn_;
  Touch();
}

void TextAdapter::WriteGlyphs(std::string_view text) {
  for (char c : text) PutGlyph(static_cast<std::uint8_t>(c));
}

TextAdapter::ConsoleEffect TextAdapter::ConsoleOut(std::uint8_t code) {
  switch (code) {
    case 0x07:
      return ConsoleEffect::Bell;
    case 0x09:
      // At least one blank is always written: column 3 takes six and ends at 9, while column 9,
      // already a stop, goes on to 17. From column 80 a single blank leaves the wrap pending.
      do PutGlyph(kBlank);
      while ((cursorColumn_ - 1) % kTabWidth != 0);
      break;
    case 0x0A:
    // Both codes start a new line on their own, so a 0D 0A pair moves down twice.
    case 0x0D:
      NewLine();
      break;
    case 0x0B:
      cursorRow_ = windowTop_;
      cursorColumn_ = 1;
      Touch();
      break;
    case 0x0C:
      ClearWindow();
      break;
    case 0x1C:
      // Stops at column 80, so moving right never sets up a pending wrap.
      if (cursorColumn_ < kScreenColumns) ++cursorColumn_;
      Touch();
      break;
    case 0x1D:
      if (cursorColumn_ > 1) --cursorColumn_;
      Touch();
      break;
    case 0x1E:
      // The limits are the window's, so a cursor outside it can only step towards it: above the
      // window 1E does nothing, while 1F still moves down.
      if (cursorRow_ > windowTop_) --cursorRow_;
      Touch();
      break;
    case 0x1F:
      if (cursorRow_ < windowBottom_) ++cursorRow_;
      Touch();
      break;
    default:
      PutGlyph(code);
      break;
  }
  return ConsoleEffect::None;
}

}  // namespace civ
