#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace civ::test {

using Bytes = std::vector<std::uint8_t>;

// "FE FE 08 02 03 FD" to bytes. Blanks between the pairs are optional;
// anything that is not a pair of hex digits throws std::invalid_argument, so
// a typo in a test shows as a typo and not as a wrong frame.
Bytes Hex(std::string_view text);

// Bytes as "FE FE 08", upper case, one blank between bytes.
std::string ToHex(std::span<const std::uint8_t> bytes);

// Bytes of a text, for scripted arrivals that are plain characters.
Bytes BytesOf(std::string_view text);

}  // namespace civ::test
