#pragma once

// The PC character set as Unicode: what each of the 256 character codes of
// the text screen looks like. The terminal display, the screen art tools and
// the screen dumps of the tests all draw with this one table, so that what
// the art shows is what the operator sees.

#include <cstdint>
#include <optional>
#include <string>

namespace civ {

// The glyph the PC shows for a character code. Code 0 is a blank; the control
// codes 01..1F and 7F show their symbols, as they do in PC screen memory.
char32_t PcGlyph(std::uint8_t code);

// The code that shows `glyph`, or nothing for a character the PC cannot show.
// A blank is 0x20: code 0 also shows one but is never given back.
std::optional<std::uint8_t> PcCodeOfGlyph(char32_t glyph);

// PcGlyph as UTF-8.
std::string PcGlyphUtf8(std::uint8_t code);

}  // namespace civ
