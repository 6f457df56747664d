#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace civ::sim {

// "145.525" as 145525000 hertz: digits with at most six decimals, above 0
// and below 10000 MHz (what ten BCD digits hold); nullopt otherwise.
std::optional<std::uint64_t> ParseMegahertz(std::string_view text);

}  // namespace civ::sim
