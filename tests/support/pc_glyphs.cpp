#include "support/pc_glyphs.h"

#include "tools/pc_glyphs.h"

namespace civ::test {

// The same table the screen art is drawn with, so a dump reads like the art.
std::string PcGlyph(std::uint8_t code) {
  const char32_t c = code == 0 ? U' ' : art::kPcGlyphs[code];
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace civ::test
