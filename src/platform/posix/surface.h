#pragma once

#include <string_view>

#include "platform/posix/cell_look.h"

namespace civ::posix {

// The drawing calls the display makes on the real terminal, apart so that
// what is drawn can be checked without one. Rows and columns count from 0.
class Surface {
 public:
  virtual ~Surface() = default;
  virtual int rows() const = 0;
  virtual int columns() const = 0;
  // Colours the terminal can show (0 for none); see LookOf.
  virtual int colours() const = 0;
  // Whether the locale lets the terminal show Unicode glyphs.
  virtual bool unicode() const = 0;

  virtual void Put(int row, int column, char32_t glyph, const CellLook& look) = 0;
  // Blanks the whole terminal in its plain colours.
  virtual void Erase() = 0;
  // Plain ASCII text, cut at the right edge.
  virtual void PutText(int row, int column, std::string_view text) = 0;
  virtual void PlaceCursor(int row, int column, bool visible) = 0;
  // Sends what was drawn; `repaint` makes the terminal repaint everything
  // rather than only what changed since the last flush.
  virtual void Flush(bool repaint) = 0;
};

}  // namespace civ::posix
