/*
 * Writes hertz as exact decimal megahertz using integers only; 0 gives an empty text.
 */
#include "model/megahertz_text.h"

namespace civ {

std::string MegahertzText(std::uint64_t hertz) {
  std::string text;
  if (hertz >= 1'000'000) text += std::to_string(hertz / 1'000'000);
  if (const auto fraction = hertz % 1'000'000; fraction != 0) {
    std::string digits = std::to_string(fraction);
    // 145025000 leaves 25000, padded to 025000 and then cut to 025.
    digits.insert(0, 6 - digits.size(), '0');
    digits.erase(digits.find_last_not_of('0') + 1);
    text += '.';
    text += digits;
  }
  return text;
}

}  // namespace civ
