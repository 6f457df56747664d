/*
 * Turns hex text into bytes and bytes into hex text for the tests. Both directions put a byte's
 * high digit first, so what ToHex writes reads back through Hex as the same bytes.
 */
#include "support/hex.h"

#include <stdexcept>

namespace civ::test {
namespace {

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Bytes Hex(std::string_view text) {
  Bytes bytes;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    const int high = DigitValue(text[i]);
    // A lone last digit has no partner and gets -1, so "FE F" throws at index 3. A blank inside a
    // pair is refused too: "F E" throws at index 0.
    const int low = i + 1 < text.size() ? DigitValue(text[i + 1]) : -1;
    if (high < 0 || low < 0) {
      throw std::invalid_argument("not a hex byte at " + std::to_string(i) + " of \"" +
                                  std::string(text) + "\"");
    }
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    i += 2;
  }
  return bytes;
}

std::string ToHex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (std::uint8_t byte : bytes) {
    if (!text.empty()) text += ' ';
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

Bytes BytesOf(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

}  // namespace civ::test
