#pragma once

// The receiver's packed BCD: two decimal digits a byte, least significant
// pair first on the line.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace civ::sim {

inline bool IsBcd(std::uint8_t byte) {
  return (byte >> 4) <= 9 && (byte & 0x0F) <= 9;
}
inline int BcdValue(std::uint8_t byte) {
  return (byte >> 4) * 10 + (byte & 0x0F);
}

// Packed BCD, least significant pair first; nullopt if any half-byte is no
// decimal digit.
inline std::optional<std::uint64_t> HertzFromBcd(std::span<const std::uint8_t> bytes) {
  std::uint64_t hertz = 0;
  for (auto it = bytes.rbegin(); it != bytes.rend(); ++it) {
    if (!IsBcd(*it)) return std::nullopt;
    hertz = hertz * 100 + static_cast<std::uint64_t>(BcdValue(*it));
  }
  return hertz;
}

// Ten digits in five bytes; a frequency of 10 GHz or more keeps its low ten
// digits, as a ten-digit display would.
inline std::vector<std::uint8_t> BcdFromHertz(std::uint64_t hertz) {
  std::vector<std::uint8_t> bytes;
  for (int pair = 0; pair < 5; ++pair) {
    const auto low = static_cast<std::uint8_t>(hertz % 10);
    const auto high = static_cast<std::uint8_t>((hertz / 10) % 10);
    bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    hertz /= 100;
  }
  return bytes;
}

}  // namespace civ::sim
