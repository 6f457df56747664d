// Hand-made directory files: any bytes give a directory or a DeviceError,
// never a read past the input; a directory whose count is a whole number of
// its slots is written so that it reads back the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/directory_file.h"
#include "platform/device_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  civ::StationDirectory directory;
  try {
    directory = civ::ParseDirectory(bytes);
  } catch (const civ::DeviceError&) {
    return 0;
  }
  std::size_t total = 0;
  for (const civ::StationEntry& entry : directory.entries)
    total += entry.name.size() + entry.frequency.size() + entry.mode.size();
  if (total > size) __builtin_trap();
  // Other counts are written with their seven significant digits, which may
  // name another number; only a hand-made file holds one.
  if (directory.count != std::floor(directory.count) || directory.count < 0) return 0;
  if (!(civ::ParseDirectory(civ::FormatDirectory(directory)) == directory)) __builtin_trap();
  return 0;
}
