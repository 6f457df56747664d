// Typed answers: the parsers take any line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/answer_parsing.h"

// No result is checked: a run fails only by a crash, a sanitizer's report or a hang.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  civ::ParseNumberAnswer(line);
  civ::ParseTextAnswer(line);
  civ::LeadingValue(line);
  return 0;
}
