#pragma once

// How the terminal stands in for the PC character set where the two differ:
// characters typed on a Unicode keyboard, and a terminal that cannot show
// Unicode at all. The glyphs themselves are in platform/pc_glyphs.h.

#include <cstdint>
#include <optional>

namespace civ::posix {

// The PC code of a typed non-ASCII character. Only 80..FF are given back: the
// symbols of the control codes would otherwise type ENTER or ESC.
std::optional<std::uint8_t> PcCodeOfTypedGlyph(char32_t glyph);

// A printable ASCII character standing in for the glyph, for a terminal whose
// locale cannot show Unicode: line drawing as - | +, shades and blocks as #.
char AsciiStandIn(std::uint8_t code);

}  // namespace civ::posix
