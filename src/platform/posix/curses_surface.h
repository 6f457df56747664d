#pragma once

#include <array>

#include "platform/posix/surface.h"
#include "platform/posix/terminal_session.h"

namespace civ::posix {

// The terminal through curses' standard screen, while the session has it;
// after the session gave the terminal back, drawing does nothing. Colour
// pairs are set up as they are first used.
class CursesSurface : public Surface {
 public:
  explicit CursesSurface(const TerminalSession& session);

  int rows() const override;
  int columns() const override;
  int colours() const override { return colours_; }
  bool unicode() const override { return unicode_; }

  void Put(int row, int column, char32_t glyph, const CellLook& look) override;
  void Erase() override;
  void PutText(int row, int column, std::string_view text) override;
  void PlaceCursor(int row, int column, bool visible) override;
  void Flush(bool repaint) override;

 private:
  short PairFor(int foreground, int background);

  const TerminalSession& session_;
  bool unicode_;
  int colours_ = 0;
  bool plainIsGreyOnBlack_;
  int cursorVisibility_ = -1;
  short nextPair_ = 1;
  // Pair numbers by foreground * 16 + background; 0 = not set up yet.
  std::array<short, 256> pairs_{};
};

}  // namespace civ::posix
