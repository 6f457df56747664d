#include "platform/posix/posix_display.h"

#include <algorithm>

#include "platform/pc_glyphs.h"
#include "platform/posix/cp437.h"

namespace civ::posix {

ScreenPlacement PlaceScreen(int terminalRows, int terminalColumns) {
  ScreenPlacement placement;
  placement.fits = terminalRows >= kScreenRows && terminalColumns >= kScreenColumns;
  if (placement.fits) {
    placement.top = (terminalRows - kScreenRows) / 2;
    placement.left = (terminalColumns - kScreenColumns) / 2;
  }
  return placement;
}

std::string TooSmallNotice(int terminalRows, int terminalColumns) {
  return "civctl needs an 80 x 25 terminal; this one is " + std::to_string(terminalColumns) +
         " x " + std::to_string(terminalRows);
}

void PosixDisplay::Present() {
  const TextAdapter& screen = adapter();
  if (!invalid_ && shownGenerationValid_ && screen.generation() == shownGeneration_) return;

  const ScreenPlacement placement = PlaceScreen(surface_.rows(), surface_.columns());
  const bool repaint = invalid_;
  if (!placement.fits) {
    if (invalid_) {
      surface_.Erase();
      // Wrapped by hand: the terminal may be narrower than the notice.
      const std::string notice = TooSmallNotice(surface_.rows(), surface_.columns());
      const int width = std::max(1, surface_.columns());
      for (int row = 0; row * width < static_cast<int>(notice.size()) && row < surface_.rows();
           ++row) {
        surface_.PutText(row, 0, std::string_view(notice).substr(row * width, width));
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
      const std::size_t cell = static_cast<std::size_t>(row * kScreenColumns + column);
      const std::uint8_t code = page[cell * kCellBytes];
      const std::uint8_t attribute = page[cell * kCellBytes + 1];
      ShownCell& shown = shown_[cell];
      if (shown.valid && shown.code == code && shown.attribute == attribute) continue;
      const CellLook look = LookOf(attribute, screen.colour(), colours);
      char32_t glyph = unicode ? PcGlyph(code) : static_cast<char32_t>(AsciiStandIn(code));
      if (look.hidden) glyph = U' ';
      surface_.Put(placement.top + row, placement.left + column, glyph, look);
      shown = {code, attribute, true};
    }
  }
}

}  // namespace civ::posix
