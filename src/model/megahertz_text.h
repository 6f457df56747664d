#pragma once

#include <cstdint>
#include <string>

namespace civ {

// Hertz as the megahertz digits the status line and the directory show:
// 145525000 gives "145.525", 146000000 "146"; the whole part is left out
// below 1 MHz (500000 gives ".5"), as the receiver's answers always read.
std::string MegahertzText(std::uint64_t hertz);

}  // namespace civ
