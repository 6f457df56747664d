/*
 * Draws the 80 x 25 text screen centred on the terminal and sends only what changed. Present
 * returns at once while the adapter's generation is the one shown; otherwise it redraws the frame
 * if the border, the colour mode or an invalidation calls for it, then lets DrawCells compare each
 * cell with shown_. A terminal that is too small gets a wrapped notice instead. shown_ must
 * describe what the surface really holds, so whatever erases the surface has to invalidate the
 * cells as well.
 */
#include "platform/posix/posix_display.h"

#include <algorithm>

#include "platform/pc_glyphs.h"
#include "platform/posix/cp437.h"

namespace civ::posix {

ScreenPlacement PlaceScreen(int terminalRows, int terminalColumns) {
  ScreenPlacement placement;
  placement.fits = terminalRows >= kScreenRows && terminalColumns >= kScreenColumns;
  if (placement.fits) {
    // A terminal of 40 rows and 120 columns puts the screen at row 7, column 20; the odd row is
    // left below.
    placement.top = (terminalRows - kScreenRows) / 2;
    placement.left = (terminalColumns - kScreenColumns) / 2;
  }
  return placement;
}

namespace {

// Splits `text` into rows of at most `width` characters, breaking at blanks
// where it can and inside a word only when the word alone is too long.
void AppendWrapped(std::vector<std::string>& rows, std::string_view text, std::size_t width) {
  // An empty line still makes a row, which keeps the notice's paragraphs apart.
  if (text.empty()) {
    rows.emplace_back();
    return;
  }
  while (!text.empty()) {
    if (text.size() <= width) {
      rows.emplace_back(text);
      return;
    }
    // The search includes the character just past the row, so a word that fills the width exactly
    // stays whole: "ab cd" at width 2 gives "ab" and "cd".
    std::size_t cut = text.rfind(' ', width);
    // A blank at position 0 does not count, as cutting there would add an empty row.
    const bool atBlank = cut != std::string_view::npos && cut > 0;
    if (!atBlank) cut = width;
    rows.emplace_back(text.substr(0, cut));
    text.remove_prefix(atBlank ? cut + 1 : cut);
  }
}

}  // namespace

std::vector<std::string> TooSmallNotice(int terminalRows, int terminalColumns) {
  const std::string lines[] = {
      "civctl needs an 80 x 25 terminal; this one is " + std::to_string(terminalColumns) + " x " +
          std::to_string(terminalRows) + ".",
      "",
      "Enlarge the window to 80 x 25 or more, for example with `resize -s 25 80` or the "
      "terminal's own menu. civctl carries on by itself when it fits.",
      "",
      "Keys typed meanwhile are ignored; Ctrl-C ends civctl.",
  };
  // At least 1, since a width of 0 would cut nothing off and AppendWrapped would never end.
  const auto width = static_cast<std::size_t>(std::max(1, terminalColumns));
  std::vector<std::string> rows;
  for (const std::string& line : lines) AppendWrapped(rows, line, width);
  return rows;
}

void PosixDisplay::Present() {
  const TextAdapter& screen = adapter();
  if (!invalid_ && shownGenerationValid_ && screen.generation() == shownGeneration_) return;

  const ScreenPlacement placement = PlaceScreen(surface_.rows(), surface_.columns());
  const bool repaint = invalid_;
  if (!placement.fits) {
    // The notice is drawn once for each invalidation; later calls leave it standing.
    if (invalid_) {
      surface_.Erase();
      const auto notice = TooSmallNotice(surface_.rows(), surface_.columns());
      for (int row = 0; row < static_cast<int>(notice.size()) && row < surface_.rows(); ++row) {
        surface_.PutText(row, 0, notice[static_cast<std::size_t>(row)]);
      }
      surface_.PlaceCursor(0, 0, false);
      surface_.Flush(true);
      invalid_ = false;
    }
    // Nothing of the screen is shown, so nothing of it is current.
    shownGenerationValid_ = false;
    for (auto& cell : shown_) cell.valid = false;
    return;
  }

  if (invalid_ || screen.border() != shownBorder_ || screen.colour() != shownColourAdapter_) {
    RedrawFrame(placement);
  }
  DrawCells(placement);
  // The adapter's column can lie past the last one, so it is held at 80. Its positions count from
  // 1 and the surface's from 0, hence the - 1 below.
  const int cursorColumn = std::min(screen.cursorColumn(), kScreenColumns);
  surface_.PlaceCursor(placement.top + screen.cursorRow() - 1, placement.left + cursorColumn - 1,
                       true);
  surface_.Flush(repaint);
  invalid_ = false;
  shownGeneration_ = screen.generation();
  shownGenerationValid_ = true;
}

void PosixDisplay::RedrawFrame(const ScreenPlacement& placement) {
  const TextAdapter& screen = adapter();
  surface_.Erase();
  const CellLook border = BorderLook(screen.border(), screen.colour(), surface_.colours());
  for (int row = 0; row < surface_.rows(); ++row) {
    const bool screenRow = row >= placement.top && row < placement.top + kScreenRows;
    for (int column = 0; column < surface_.columns(); ++column) {
      const bool screenColumn =
          column >= placement.left && column < placement.left + kScreenColumns;
      if (!(screenRow && screenColumn)) surface_.Put(row, column, U' ', border);
    }
  }
  // The erase wiped the screen area too, so DrawCells must put every cell again, changed or not.
  for (auto& cell : shown_) cell.valid = false;
  shownBorder_ = screen.border();
  shownColourAdapter_ = screen.colour();
}

void PosixDisplay::DrawCells(const ScreenPlacement& placement) {
  const TextAdapter& screen = adapter();
  const auto page = screen.Page(0);
  const bool unicode = surface_.unicode();
  const int colours = surface_.colours();
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      // Row 2, column 5 is cell 165; its character code comes first in the page, then its
      // attribute.
      const std::size_t cell = static_cast<std::size_t>(row * kScreenColumns + column);
      const std::uint8_t code = page[cell * kCellBytes];
      const std::uint8_t attribute = page[cell * kCellBytes + 1];
      ShownCell& shown = shown_[cell];
      if (shown.valid && shown.code == code && shown.attribute == attribute) continue;
      const CellLook look = LookOf(attribute, screen.colour(), colours);
      char32_t glyph = unicode ? PcGlyph(code) : static_cast<char32_t>(AsciiStandIn(code));
      // Hidden text is drawn as a blank, while shown_ keeps the real code so that the comparison
      // above still works.
      if (look.hidden) glyph = U' ';
      surface_.Put(placement.top + row, placement.left + column, glyph, look);
      shown = {code, attribute, true};
    }
  }
}

}  // namespace civ::posix
