// Hand-made directory and settings files: any bytes are read field by field
// to their end, never past it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/field_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  civ::FieldReader texts(bytes);
  std::size_t total = 0;
  while (const auto field = texts.NextText()) {
    total += field->size();
    if (total > size) __builtin_trap();
  }
  civ::FieldReader numbers(bytes);
  while (const auto field = numbers.NextNumber()) {
    if (field->size() > size) __builtin_trap();
  }
  return 0;
}
