#include "platform/posix/curses_surface.h"

#include "platform/posix/curses_include.h"

namespace civ::posix {

CursesSurface::CursesSurface(const TerminalSession& session)
    : session_(session),
      unicode_(session.unicode()),
      plainIsGreyOnBlack_(session.plainIsGreyOnBlack()) {
  if (session.active() && has_colors() && COLORS >= 8) colours_ = COLORS;
}

int CursesSurface::rows() const {
  return session_.active() ? LINES : 0;
}
int CursesSurface::columns() const {
  return session_.active() ? COLS : 0;
}

short CursesSurface::PairFor(int foreground, int background) {
  if (foreground < 0 || background < 0 || colours_ == 0) return 0;
  if (plainIsGreyOnBlack_ && foreground == COLOR_WHITE && background == COLOR_BLACK) return 0;
  const int index = (foreground & 15) * 16 + (background & 15);
  if (pairs_[index] != 0) return pairs_[index];
  // A terminal with fewer pairs than colour combinations shows the rest in
  // its plain colours rather than failing.
  if (nextPair_ >= COLOR_PAIRS) return 0;
  if (init_pair(nextPair_, static_cast<short>(foreground), static_cast<short>(background)) == ERR) {
    return 0;
  }
  pairs_[index] = nextPair_;
  return nextPair_++;
}

void CursesSurface::Put(int row, int column, char32_t glyph, const CellLook& look) {
  if (!session_.active()) return;
  attr_t attributes = A_NORMAL;
  if (look.bold) attributes |= A_BOLD;
  if (look.blink) attributes |= A_BLINK;
  if (look.reverse) attributes |= A_REVERSE;
  if (look.underline) attributes |= A_UNDERLINE;
  const short pair = PairFor(look.foreground, look.background);
  wchar_t text[2] = {static_cast<wchar_t>(glyph), L'\0'};
  cchar_t cell;
  if (setcchar(&cell, text, attributes, pair, nullptr) == ERR) {
    text[0] = L'?';
    setcchar(&cell, text, attributes, pair, nullptr);
  }
  // Ignored result: the bottom-right cell reports an error for the cursor it
  // cannot advance, yet the glyph is placed.
  (void)mvwadd_wch(stdscr, row, column, &cell);
}

void CursesSurface::Erase() {
  if (!session_.active()) return;
  wbkgdset(stdscr, ' ' | A_NORMAL);
  werase(stdscr);
  // A whole redraw follows a resize or a return from suspension, after which
  // the terminal's cursor may not be as last set.
  cursorVisibility_ = -1;
}

void CursesSurface::PutText(int row, int column, std::string_view text) {
  if (!session_.active()) return;
  const int room = COLS - column;
  if (room <= 0) return;
  const int length = static_cast<int>(text.size()) < room ? static_cast<int>(text.size()) : room;
  (void)mvwaddnstr(stdscr, row, column, text.data(), length);
}

void CursesSurface::PlaceCursor(int row, int column, bool visible) {
  if (!session_.active()) return;
  const int visibility = visible ? 1 : 0;
  if (visibility != cursorVisibility_) {
    curs_set(visibility);
    cursorVisibility_ = visibility;
  }
  wmove(stdscr, row, column);
}

void CursesSurface::Flush(bool repaint) {
  if (!session_.active()) return;
  if (repaint) clearok(curscr, TRUE);
  wrefresh(stdscr);
}

}  // namespace civ::posix
