#include "model/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace civ {

namespace {

constexpr int kMaxSignificantDigits = 7;

// The significant digits of a magnitude and the power of ten of the first of
// them: 146.5123 gives "1465123" and 2, 0.05 gives "5" and -2.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// The magnitude rounded to `significant` digits, trailing zeros dropped.
// to_chars rounds the exact binary value and ignores the locale.
Decimal RoundedDecimal(float magnitude, int significant) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                    std::chars_format::scientific, significant - 1);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = text.find('e');
  Decimal decimal;
  for (char c : text.substr(0, e))
    if (c != '.') decimal.digits.push_back(c);
  decimal.exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  while (decimal.digits.size() > 1 && decimal.digits.back() == '0') decimal.digits.pop_back();
  return decimal;
}

float ValueOf(const Decimal& decimal) {
  const std::string text =
      decimal.digits + "e" +
      std::to_string(decimal.exponent - static_cast<int>(decimal.digits.size()) + 1);
  float value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Plain digits, never an exponent, and no 0 before the point of a value
// below 1.
std::string PlainText(const Decimal& decimal) {
  const int count = static_cast<int>(decimal.digits.size());
  // Built by appending: "." + a temporary makes GCC 12 at -O3 warn of an
  // overlapping copy (-Wrestrict) that cannot happen.
  if (decimal.exponent < 0) {
    std::string text = ".";
    text.append(static_cast<std::size_t>(-decimal.exponent - 1), '0');
    return text += decimal.digits;
  }
  const int whole = decimal.exponent + 1;
  if (whole >= count)
    return decimal.digits + std::string(static_cast<std::size_t>(whole - count), '0');
  return decimal.digits.substr(0, static_cast<std::size_t>(whole)) + "." +
         decimal.digits.substr(static_cast<std::size_t>(whole));
}

}  // namespace

std::string NumberText(float value) {
  std::string sign = value < 0 ? "-" : " ";
  if (std::isnan(value)) return " nan";
  if (std::isinf(value)) return sign += "inf";
  const float magnitude = std::fabs(value);
  if (magnitude == 0) return " 0";
  // The fewest digits that still read back as the same value; when even
  // seven do not, the value rounded to seven.
  Decimal decimal;
  for (int significant = 1; significant <= kMaxSignificantDigits; ++significant) {
    decimal = RoundedDecimal(magnitude, significant);
    if (ValueOf(decimal) == magnitude) break;
  }
  return sign += PlainText(decimal);
}

std::string PrintedNumber(float value) {
  return NumberText(value) + " ";
}

}  // namespace civ
