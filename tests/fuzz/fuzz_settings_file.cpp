// Hand-edited settings files: any bytes give five numbers or a DeviceError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/device_error.h"
#include "settings/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    civ::ParseSettings(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const civ::DeviceError&) {
  }
  return 0;
}
