#include "model/answer_parsing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace civ {
namespace {

constexpr char kBlank = ' ';

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kBlank);
  return text.substr(first, last - first + 1);
}

// The longest decimal number at the start of `text`: sign, digits, point,
// fraction, and an exponent only when digits follow its E. Only decimal
// notation: no hex, inf or nan, and the point is '.' whatever the locale.
struct ScannedNumber {
  std::size_t length = 0;  // 0: the text does not begin with a number
  bool negative = false;
  std::string_view mantissa;  // digits and point, without the sign
  std::string_view exponent;  // digits after E, with their sign; may be empty
};

ScannedNumber ScanNumber(std::string_view text) {
  ScannedNumber number;
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    number.negative = text[at] == '-';
    ++at;
  }
  const std::size_t mantissaStart = at;
  const std::size_t wholeEnd = SkipDigits(text, at);
  std::size_t mantissaEnd = wholeEnd;
  bool anyDigit = wholeEnd > mantissaStart;
  if (wholeEnd < text.size() && text[wholeEnd] == '.') {
    mantissaEnd = SkipDigits(text, wholeEnd + 1);
    anyDigit = anyDigit || mantissaEnd > wholeEnd + 1;
  }
  if (!anyDigit) return number;
  number.mantissa = text.substr(mantissaStart, mantissaEnd - mantissaStart);
  number.length = mantissaEnd;
  if (mantissaEnd < text.size() && (text[mantissaEnd] == 'E' || text[mantissaEnd] == 'e')) {
    std::size_t exponentStart = mantissaEnd + 1;
    std::size_t digitsStart = exponentStart;
    if (digitsStart < text.size() && (text[digitsStart] == '+' || text[digitsStart] == '-'))
      ++digitsStart;
    const std::size_t exponentEnd = SkipDigits(text, digitsStart);
    if (exponentEnd > digitsStart) {
      number.exponent = text.substr(exponentStart, exponentEnd - exponentStart);
      number.length = exponentEnd;
    }
  }
  return number;
}

// Whether a number too large or too small for T (from_chars leaves both
// cases as out_of_range) is too large: the power of ten of its first
// significant digit is positive.
bool Overflows(const ScannedNumber& number) {
  const std::size_t point = number.mantissa.find('.');
  const long long whole =
      static_cast<long long>(point == std::string_view::npos ? number.mantissa.size() : point);
  long long leadingZeros = 0;
  for (char c : number.mantissa) {
    if (c == '.') continue;
    if (c != '0') break;
    ++leadingZeros;
  }
  // Saturated: a ten-digit exponent is as far out of range as any longer one.
  long long exponent = 0;
  bool exponentNegative = false;
  for (char c : number.exponent) {
    if (c == '-') exponentNegative = true;
    if (IsDigit(c) && exponent < 1'000'000'000) exponent = exponent * 10 + (c - '0');
  }
  if (exponentNegative) exponent = -exponent;
  return whole - leadingZeros + exponent > 0;
}

template <typename T>
std::optional<T> ValueOf(const ScannedNumber& number) {
  std::string text(number.mantissa);
  if (!number.exponent.empty()) {
    text += 'e';
    text += number.exponent;
  }
  T value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    if (Overflows(number)) return std::nullopt;
    value = 0;
  } else if (result.ec != std::errc{} || std::isinf(value)) {
    return std::nullopt;
  }
  return number.negative ? -value : value;
}

}  // namespace

std::optional<float> ParseNumberAnswer(std::string_view line) {
  const std::string_view answer = TrimBlanks(line);
  if (answer.empty()) return 0.0f;
  const ScannedNumber number = ScanNumber(answer);
  if (number.length != answer.size()) return std::nullopt;
  return ValueOf<float>(number);
}

std::optional<std::string> ParseTextAnswer(std::string_view line) {
  const std::string_view answer = TrimBlanks(line);
  if (!answer.empty() && answer.front() == '"') {
    const std::string_view quoted = answer.substr(1);
    const std::size_t close = quoted.find('"');
    if (close == std::string_view::npos) return std::string(quoted);
    // Only blanks may follow the closing quote, and the answer is trimmed.
    if (close + 1 != quoted.size()) return std::nullopt;
    return std::string(quoted.substr(0, close));
  }
  if (answer.find(',') != std::string_view::npos) return std::nullopt;
  return std::string(answer);
}

std::optional<std::string> ParseFieldAnswer(std::string_view line) {
  auto answer = ParseTextAnswer(line);
  if (answer && answer->find('"') != std::string::npos) return std::nullopt;
  return answer;
}

double LeadingValue(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return 0;
  const ScannedNumber number = ScanNumber(text.substr(first));
  if (number.length == 0) return 0;
  if (auto value = ValueOf<double>(number)) return *value;
  const double huge = std::numeric_limits<double>::infinity();
  return number.negative ? -huge : huge;
}

float LeadingSingle(std::string_view text) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  // Clamped first: narrowing a double the float range cannot hold is
  // undefined.
  return static_cast<float>(std::clamp(LeadingValue(text), -kLargest, kLargest));
}

}  // namespace civ
