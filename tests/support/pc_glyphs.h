#pragma once

#include <cstdint>
#include <string>

namespace civ::test {

// The glyph a PC text screen shows for a character code, as UTF-8, so that
// dumps of the screen read as the operator would see them. Code 0 shows as
// a blank, as it does on the PC.
std::string PcGlyph(std::uint8_t code);

}  // namespace civ::test
