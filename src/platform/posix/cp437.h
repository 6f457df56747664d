#pragma once

#include <cstdint>
#include <optional>

namespace civ::posix {

// The glyph the PC shows for a character code. Code 0 is a blank; the control
// codes 01..1F and 7F show their symbols, as they do in PC screen memory.
char32_t Cp437Glyph(std::uint8_t code);

// The PC code of a typed non-ASCII character. Only 80..FF are given back: the
// symbols of the control codes would otherwise type ENTER or ESC.
std::optional<std::uint8_t> Cp437FromGlyph(char32_t glyph);

// A printable ASCII character standing in for the glyph, for a terminal whose
// locale cannot show Unicode: line drawing as - | +, shades and blocks as #.
char AsciiStandIn(std::uint8_t code);

}  // namespace civ::posix
