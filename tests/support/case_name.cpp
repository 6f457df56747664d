/*
 * Builds a name of letters, digits and underscores in one pass, turning each inner run of other
 * characters into one underscore.
 */
#include "support/case_name.h"

#include <cctype>

namespace civ::test {

std::string CaseName(std::string_view text) {
  std::string name;
  bool gap = false;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const auto c = static_cast<unsigned char>(text[k]);
    const bool sign = c == '-' && k + 1 < text.size() &&
                      std::isdigit(static_cast<unsigned char>(text[k + 1])) &&
                      (k == 0 || !std::isalnum(static_cast<unsigned char>(text[k - 1])));
    if (!std::isalnum(c) && !sign) {
      gap = true;
      continue;
    }
    // Written only when another kept character follows, so leading and trailing separators leave
    // no underscore.
    if (gap && !name.empty()) name += '_';
    gap = false;
    name += sign ? std::string("minus_") : std::string(1, static_cast<char>(c));
  }
  return name;
}

}  // namespace civ::test
