#include "sim/megahertz_text.h"

#include <cctype>

namespace civ::sim {

std::optional<std::uint64_t> ParseMegahertz(std::string_view text) {
  constexpr std::uint64_t kTenDigits = 10'000'000'000ULL;
  std::uint64_t hertz = 0;
  bool digitSeen = false;
  int decimals = -1;  // no point seen yet
  for (char c : text) {
    if (c == '.' && decimals < 0) {
      decimals = 0;
      continue;
    }
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    if (decimals >= 0 && ++decimals > 6) return std::nullopt;  // finer than a hertz
    digitSeen = true;
    // The digits so far never exceed the final value, so this also bounds
    // the arithmetic.
    hertz = hertz * 10 + static_cast<std::uint64_t>(c - '0');
    if (hertz >= kTenDigits) return std::nullopt;
  }
  if (!digitSeen) return std::nullopt;
  for (int k = decimals < 0 ? 0 : decimals; k < 6; ++k) {
    hertz *= 10;
    if (hertz >= kTenDigits) return std::nullopt;
  }
  if (hertz == 0) return std::nullopt;
  return hertz;
}

}  // namespace civ::sim
