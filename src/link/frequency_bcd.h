#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace civ {

class Frequency;

// The width of a frequency on the line: ten decimal digits in five bytes.
inline constexpr std::size_t kFrequencyBcdBytes = 5;
using FrequencyBytes = std::array<std::uint8_t, kFrequencyBcdBytes>;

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

// Packed BCD as the receiver sends it, least significant pair first, read
// from the last byte back, high half first: the number its digits make up
// to the first half-byte that is no decimal digit (none gives 0), and
// whether every half-byte was one.
struct BcdReading {
  std::uint64_t value = 0;
  bool allDigits = true;
};
BcdReading ReadBcd(std::span<const std::uint8_t> pairs);

// The number, only when every half-byte is a decimal digit.
std::optional<std::uint64_t> BcdValue(std::span<const std::uint8_t> pairs);

}  // namespace civ
