#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace civ {

// As many bytes as the receiver's profile gives a frequency.
using FrequencyBytes = std::vector<std::uint8_t>;

// The frequency text in MHz (leading blanks skipped, the number it begins
// with; none gives 0) as ten hertz digits in packed BCD, least significant
// pair first, in `width` bytes: " 146.52" gives 00 00 52 46 01 in five. A
// text that is not a whole number of hertz, or negative, or too large for
// the bytes (10000 MHz or more in five), cannot be put in them and gives
// nullopt.
std::optional<FrequencyBytes> FrequencyToBcd(std::string_view megahertzText, std::size_t width);

// The steps of it: the text's whole number of hertz (nullopt as above), and
// hertz that fit as the bytes.
std::optional<std::uint64_t> MegahertzToHertz(std::string_view megahertzText);
std::optional<FrequencyBytes> HertzToBcd(std::uint64_t hertz, std::size_t width);

}  // namespace civ
