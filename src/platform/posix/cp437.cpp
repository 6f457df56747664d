#include "platform/posix/cp437.h"

#include <array>

#include "platform/pc_glyphs.h"

namespace civ::posix {
namespace {

// Characters a keyboard or an input method may give for a glyph the table
// shows with another code point.
struct Alternate {
  char32_t glyph;
  std::uint8_t code;
};
constexpr std::array<Alternate, 4> kAlternates = {{
    {U'\u03B2', 0xE1},  // beta for sharp s
    {U'\u03BC', 0xE6},  // Greek mu for micro sign
    {U'\u2126', 0xEA},  // ohm sign for omega
    {U'\u2211', 0xE4},  // n-ary sum for sigma
}};

}  // namespace

std::optional<std::uint8_t> PcCodeOfTypedGlyph(char32_t glyph) {
  if (auto code = PcCodeOfGlyph(glyph); code && *code >= 0x80) return code;
  for (const auto& alternate : kAlternates) {
    if (alternate.glyph == glyph) return alternate.code;
  }
  return std::nullopt;
}

char AsciiStandIn(std::uint8_t code) {
  if (code >= 0x20 && code < 0x7F) return static_cast<char>(code);
  switch (code) {
    case 0x00:
    case 0xFF:
      return ' ';
    case 0x18:
      return '^';
    case 0x19:
      return 'v';
    case 0x1A:
    case 0x10:
      return '>';
    case 0x1B:
    case 0x11:
      return '<';
    case 0x07:
    case 0xF9:
    case 0xFA:
      return '.';
    case 0xC4:
    case 0xCD:
      return '-';
    case 0xB3:
    case 0xBA:
      return '|';
    case 0xB0:
    case 0xB1:
    case 0xB2:
    case 0xDB:
    case 0xDC:
    case 0xDD:
    case 0xDE:
    case 0xDF:
    case 0xFE:
      return '#';
    default:
      break;
  }
  // The rest of B3..DA: corners, tees and crossings of the box-drawing set.
  if (code >= 0xB3 && code <= 0xDA) return '+';
  return '?';
}

}  // namespace civ::posix
