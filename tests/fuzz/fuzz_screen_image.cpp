// Screen images from disk: any bytes give an image that fits a page or a
// DeviceError, never a read past the file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/device_error.h"
#include "screen/screen_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const auto image =
        civ::ParseScreenImage(std::string_view(reinterpret_cast<const char*>(data), size), "F.SCR");
    if (image.cells.size() > static_cast<std::size_t>(civ::kPageBytes)) __builtin_trap();
  } catch (const civ::DeviceError&) {
  }
  return 0;
}
