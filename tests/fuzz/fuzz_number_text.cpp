// Every float the program may print: the text is a sign, plain digits with
// at most one point, and reads back as the value (to seven digits when it
// needs more).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size != sizeof(float)) return -1;
  float value = 0;
  std::memcpy(&value, data, sizeof value);
  const std::string text = civ::NumberText(value);
  if (text.empty() || (text[0] != ' ' && text[0] != '-')) __builtin_trap();
  if (!std::isfinite(value)) return 0;
  int points = 0;
  int digits = 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (text[i] == '.') {
      ++points;
    } else if (text[i] >= '0' && text[i] <= '9') {
      ++digits;
    } else {
      __builtin_trap();
    }
  }
  if (points > 1 || digits == 0) __builtin_trap();
  if (text.size() > 2 && text.back() == '0' && points == 1) __builtin_trap();
  // The shortest text that reads back as the same float, or the value
  // rounded to seven digits when none of seven digits or fewer does.
  const char* number = text.c_str() + (text[0] == '-' ? 0 : 1);
  if (std::strtof(number, nullptr) == value) return 0;
  const double exact = value;
  if (std::fabs(std::strtod(number, nullptr) - exact) > std::fabs(exact) * 5e-7) __builtin_trap();
  return 0;
}
