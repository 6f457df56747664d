#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace civ {

class Frequency;

using FrequencyBytes = std::array<std::uint8_t, 5>;

// The frequency text in MHz (leading blanks skipped, the number it begins
// with; none gives 0) as ten hertz digits in packed BCD, least significant
// pair first: " 146.52" gives 00 00 52 46 01. A text that is not a whole
// number of hertz, or 10000 MHz or more, or negative, cannot be put in the
// five bytes and gives nullopt.
std::optional<FrequencyBytes> FrequencyToBcd(std::string_view megahertzText);

// The steps of it: the text's whole number of hertz (nullopt as above), and
// hertz below 10000 MHz as the five bytes.
std::optional<std::uint64_t> MegahertzToHertz(std::string_view megahertzText);
std::optional<FrequencyBytes> HertzToBcd(std::uint64_t hertz);

// A checked frequency always fits.
FrequencyBytes FrequencyToBcd(Frequency frequency);

}  // namespace civ
