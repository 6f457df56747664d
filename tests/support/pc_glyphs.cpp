#include "support/pc_glyphs.h"

#include "platform/pc_glyphs.h"

namespace civ::test {

// The same table the display and the screen art use, so a dump reads like the art.
std::string PcGlyph(std::uint8_t code) {
  return PcGlyphUtf8(code);
}

}  // namespace civ::test
